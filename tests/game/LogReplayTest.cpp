// The replay core on a small log of a counting screen: records queued by time (a step back from
// the start again, the end as the limit, the same time twice nothing), one recorded frame applied
// per dispatch, the handlers in order with the mascot first, and the start of play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/ui/UiFactory.h"
#include "game/log/LogReplay.h"
#include "game/log/PlaybackMode.h"
#include "game/widgets/Heart.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

// A screen that takes its own "mark" records and remembers every record it was offered.
class CountingScreen : public ScreenBase {
  PLATEFUL_COMPONENT(CountingScreen, ScreenBase)
  std::vector<std::string> offered;
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override {
    offered.push_back(logEvent.eventName);
    return logEvent.eventName == "mark" || ScreenBase::HandlePlaybackEvent(logEvent);
  }
};

namespace {

struct Rec {
  const char* tag;  // "screen" or "heart"
  const char* event;
  int64_t offset;  // ms after the first record
  int32_t frame;
};

class LogReplayTest : public ::testing::Test {
 protected:
  static constexpr int64_t kT0 = 1'700'000'000'000;

  LogReplayTest() {
    engine::GameObject* t =
        engine::UiFactory::CreateObject("CountingScreen", ScreenPrefabManager::instance()->gameObject());
    engine::UiFactory::Stretch(t);
    t->AddComponent<CountingScreen>();
    t->AddComponent<LogManager>();
    mode.Begin();
    mode.LogLoading();
  }

  // Writes the records as a log of the counting screen and loads it.
  bool Load(const std::vector<Rec>& recs) {
    std::string text = "logver:2\n";
    for (const Rec& r : recs) {
      if (std::string(r.tag) == "heart") {
        Heart::LogEvent e(Heart::State::Happy);
        e.time = kT0 + r.offset;
        e.frameIdx = r.frame;
        text += std::string(e.typeTag()) + engine::Json::Write(e) + "\n";
      } else {
        ScreenBase::LogEvent e(r.event, "CountingScreen", "");
        e.time = kT0 + r.offset;
        e.frameIdx = r.frame;
        text += std::string(e.typeTag()) + engine::Json::Write(e) + "\n";
      }
    }
    const std::string file = (g.h().dataFolder() / "counting.log").string();
    if (!engine::Files::WriteAllText(file, text)) return false;
    if (!replay.Load(file)) return false;
    g.h().Step();  // the screen starts
    return true;
  }
  CountingScreen* screen() const { return dynamic_cast<CountingScreen*>(replay.screen()); }
  std::vector<std::string> Queued() const {
    std::vector<std::string> names;
    for (const LogEventBase* e : replay.eventsToDispatch()) names.push_back(e->eventName);
    return names;
  }

  GameHarness g;
  PlaybackMode mode;
  LogReplay replay;
};

const std::vector<Rec> kLog = {{"screen", "start", 0, 1},          {"screen", "mark", 100, 5},
                               {"heart", "setState", 100, 5},      {"screen", "mark2", 150, 6},
                               {"screen", "startPlaying", 200, 9}, {"screen", "mark", 500, 20}};

TEST_F(LogReplayTest, RecordsAreQueuedByTime) {
  ASSERT_TRUE(Load(kLog));
  EXPECT_EQ(replay.durationMillis(), 500);
  EXPECT_EQ(replay.curTimeMillis(), -1);
  EXPECT_EQ(replay.GetEvents(0, 150).size(), 3u) << "from exclusive, to inclusive";
  EXPECT_EQ(replay.GetEvents(-1, 0).size(), 1u);

  replay.SetTime(100);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"start", "mark", "setState"}));
  replay.SetTime(100);
  EXPECT_EQ(Queued().size(), 3u) << "the same time twice queues nothing";
  replay.SetTime(90000);
  EXPECT_EQ(replay.curTimeMillis(), 500) << "limited to the end";
  EXPECT_EQ(Queued().size(), 6u);
  replay.Dispatch();
  replay.Dispatch();
  EXPECT_EQ(Queued().size(), 3u) << "frame 1, then frame 5 with its two records";
  // A step back: everything from the first record is due again, over the screen as it is.
  replay.SetTime(150);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"start", "mark", "setState", "mark2"}));
  EXPECT_EQ(replay.curTimeMillis(), 150);
}

TEST_F(LogReplayTest, EachDispatchAppliesOneRecordedFrameAndTheMascotComesFirst) {
  ASSERT_TRUE(Load(kLog));
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(g.topName(), "CountingScreen") << "the recorded screen opens on top";
  replay.SetTime(500);
  replay.Dispatch();  // frame 1
  EXPECT_EQ(screen()->offered, (std::vector<std::string>{"start"}));
  replay.Dispatch();  // frame 5: the mark and the heart's record
  EXPECT_EQ(screen()->offered, (std::vector<std::string>{"start", "mark"})) << "the heart took its record";
  EXPECT_EQ(Heart::instance()->state, Heart::State::Happy);
  replay.Dispatch();  // frame 6 waits for its own dispatch although it was due with frame 5
  EXPECT_EQ(screen()->offered.back(), "mark2");
  EXPECT_EQ(Queued().size(), 2u);
  replay.Dispatch();
  replay.Dispatch();
  replay.Dispatch();  // nothing left: nothing happens
  EXPECT_EQ(replay.offeredCount(), 6);
  // "mark2" and "startPlaying" concern no handler.
  EXPECT_EQ(replay.appliedCount(), 4);
  EXPECT_EQ(replay.unhandledCount(), 2);
}

TEST_F(LogReplayTest, PlayStartsAtTheFirstStartPlayingAndMarkersFallOnTheKeyRecords) {
  ASSERT_TRUE(Load(kLog));
  EXPECT_EQ(replay.GetStartPlayingOffset(), 200);
  EXPECT_EQ(replay.MarkerOffsets(), (std::vector<int32_t>{200}));
  ASSERT_TRUE(Load({{"screen", "start", 0, 1}, {"screen", "onHit", 40, 3}, {"screen", "result", 90, 7}}));
  EXPECT_EQ(replay.GetStartPlayingOffset(), 0) << "no startPlaying";
  EXPECT_EQ(replay.MarkerOffsets(), (std::vector<int32_t>{40, 90}));
  EXPECT_TRUE(replay.hasResult());
  EXPECT_EQ(g.h().scene().FindObjectsOfType<CountingScreen>().size(), 1u) << "a new load closes the old screen";
}

}  // namespace
}  // namespace plateful::testing
