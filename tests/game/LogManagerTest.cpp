// The event log: file place and format, what is not logged, flush timing under a fake clock,
// and a complete file once the screen is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/input/PauseWatch.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/LineWriter.h"
#include "engine/io/WriterThread.h"
#include "game/log/LogEventBase.h"
#include "game/log/LogManager.h"
#include "game/log/PlaybackMode.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"
#include "game/state/DataFlush.h"
#include "game/state/GameState.h"
#include "game/state/ScreenStats.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/TestScreens.h"

namespace plateful::testing {
namespace {

// A screen-like record of a class of this test.
class LogTestScreen {
 public:
  struct LogEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(LogTestScreen, LogEvent)
    LogEvent() = default;
    LogEvent(std::string_view name, std::string src_, std::string data_)
        : LogEventBase(name), src(std::move(src_)), data(std::move(data_)) {}
    std::string src, data;
    engine::Vector3 pos{1.5f, -2, 0};
    void Describe(engine::FieldVisitor& v) override {
      LogEventBase::Describe(v);
      v.Field("src", src);
      v.Field("data", data);
      v.Field("pos", pos);
    }
  };
};

class LogManagerTest : public GameCoreTest {
 protected:
  LogManagerTest() {
    engine::GameObject::Create("ScreenStack")->AddComponent<ScreenStack>();
    // A plain screen: a food game without items would close itself at its start.
    screen = engine::GameObject::Create("FoodSorter")->AddComponent<ScreenBase>();
    scene.Step();  // the screen goes onto the stack (without a writer, so its start is not logged)
    log = screen->gameObject()->AddComponent<LogManager>();
  }
  void Record(const char* name, std::string data = "") {
    log->AddEvent(LogTestScreen::LogEvent(name, "FoodSorter", std::move(data)));
  }
  // The background writer finishes in its own time: wait (generously) for the lines to land.
  std::vector<std::string> LinesOnDisk(std::size_t atLeast) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 500; ++i) {
      engine::Result<std::vector<std::string>> read = engine::Files::ReadLines(*log->filename());
      if (read) lines = read.value();
      if (lines.size() >= atLeast) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }
  ScreenBase* screen;
  LogManager* log;
};

TEST_F(LogManagerTest, TheFirstRecordMakesTheFileWithTheHeaderAndTaggedCompactJson) {
  EXPECT_FALSE(log->filename().has_value());
  clock.SetWallMillis(kStartMillis + 5);
  Record("start");
  const std::string expected =
      temp.path().generic_string() + "/data/log/FoodSorter/" + std::to_string(kStartMillis + 5) + ".log";
  ASSERT_EQ(log->filename(), expected);
  EXPECT_EQ(log->logDir(), temp.path().generic_string() + "/data/log/FoodSorter/");
  EXPECT_TRUE(Logged(engine::LogLevel::Message, expected));
  Record("note", "first line\nsecond \"line\"");
  scene.Step();  // first frame with a file: flushes at once

  const std::vector<std::string> lines = LinesOnDisk(3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "logver:2");
  EXPECT_EQ(lines[1],
            "LogTestScreen+LogEvent{\"time\":1712345678906,\"frameIdx\":1,\"eventName\":\"start\","
            "\"src\":\"FoodSorter\",\"data\":\"\",\"pos\":{\"x\":1.5,\"y\":-2,\"z\":0}}");
  EXPECT_EQ(lines[2],
            "LogTestScreen+LogEvent{\"time\":1712345678906,\"frameIdx\":1,\"eventName\":\"note\","
            "\"src\":\"FoodSorter\",\"data\":\"first line\\nsecond \\\"line\\\"\","
            "\"pos\":{\"x\":1.5,\"y\":-2,\"z\":0}}");
}

TEST_F(LogManagerTest, ATakenNameIsNeverReplacedAndTheNextFreeMillisecondIsUsed) {
  // Older logs at this millisecond and the next (a clock set back, or a repeated millisecond).
  const std::filesystem::path dir = temp.path() / "data/log/FoodSorter";
  std::filesystem::create_directories(dir);
  for (int64_t millis : {kStartMillis, kStartMillis + 1}) {
    std::ofstream(dir / (std::to_string(millis) + ".log")) << "logver:2\nolder " << millis << "\n";
  }
  Record("start");
  ASSERT_TRUE(log->filename().has_value());
  EXPECT_EQ(std::filesystem::path(*log->filename()).filename(), std::to_string(kStartMillis + 2) + ".log");
  for (int64_t millis : {kStartMillis, kStartMillis + 1}) {
    EXPECT_EQ(ReadFile((dir / (std::to_string(millis) + ".log")).string()),
              "logver:2\nolder " + std::to_string(millis) + "\n");
  }

  // Another screen of the same type logging in the same millisecond gets a file of its own.
  auto* twin = engine::GameObject::Create("FoodSorter")->AddComponent<LogManager>();
  twin->AddEvent(LogTestScreen::LogEvent("start", "FoodSorter", "twin"));
  ASSERT_TRUE(twin->filename().has_value());
  EXPECT_EQ(std::filesystem::path(*twin->filename()).filename(), std::to_string(kStartMillis + 3) + ".log");
  const std::string twinFile = *twin->filename();
  const std::string ownFile = *log->filename();
  engine::Object::DestroyImmediate(twin->gameObject());
  engine::Object::DestroyImmediate(screen->gameObject());
  engine::WriterThread::Instance().WaitUntilDone();
  EXPECT_EQ(engine::Files::ListFiles(dir, "*.log").size(), 4u);
  EXPECT_NE(ReadFile(twinFile).find("\"data\":\"twin\""), std::string::npos);
  EXPECT_EQ(ReadFile(ownFile).find("twin"), std::string::npos);
}

TEST_F(LogManagerTest, NothingIsWrittenWhenDisabledOrOnATemplate) {
  PlaybackMode playback;
  playback.Begin();
  playback.LogLoading();
  Record("start");
  playback.End();
  EXPECT_FALSE(log->filename().has_value());

  engine::GameObject* store = engine::GameObject::Create("ScreenPrefabManager");
  store->AddComponent<ScreenPrefabManager>();
  engine::GameObject* templ = engine::GameObject::Create("Journal", store);
  templ->AddComponent<Journal>();
  auto* templateLog = templ->AddComponent<LogManager>();
  EXPECT_TRUE(templateLog->isPrefabish());
  EXPECT_FALSE(log->isPrefabish());
  templateLog->AddEvent(LogTestScreen::LogEvent("start", "Journal", ""));
  EXPECT_FALSE(templateLog->filename().has_value());

  // A live clone of the template logs to a file of its own.
  ScreenBase* live = ScreenPrefabManager::CreateInstance("Journal");
  ASSERT_NE(live, nullptr);
  auto* liveLog = live->GetComponent<LogManager>();
  ASSERT_NE(liveLog, nullptr);
  EXPECT_FALSE(liveLog->filename().has_value());
  liveLog->AddEvent(LogTestScreen::LogEvent("start", "Journal", ""));
  ASSERT_TRUE(liveLog->filename().has_value());
  EXPECT_NE(liveLog->filename()->find("/log/Journal/"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "data/log/FoodSorter"));
}

TEST_F(LogManagerTest, TryAddEventGoesToTheTopScreenOrNowhere) {
  LogManager::TryAddEvent(LogTestScreen::LogEvent("setState", "Heart", ""));
  EXPECT_TRUE(log->filename().has_value());

  auto* silent = engine::GameObject::Create("Journal")->AddComponent<Journal>();  // no LogManager
  scene.Step();
  ASSERT_EQ(ScreenStack::top(), silent);
  engine::Debug::ClearCapture();
  LogManager::TryAddEvent(LogTestScreen::LogEvent("setState", "Heart", ""));
  EXPECT_TRUE(engine::Debug::CapturedEntries().empty());

  engine::Object::DestroyImmediate(ScreenStack::instance()->gameObject());
  LogManager::TryAddEvent(LogTestScreen::LogEvent("setState", "Heart", ""));  // no stack at all
  EXPECT_TRUE(engine::Debug::CapturedEntries().empty());
}

TEST_F(LogManagerTest, FlushesAtMostOncePerSecondOfWallClock) {
  Record("start");
  scene.Step();
  EXPECT_EQ(log->lastFlush(), kStartMillis) << "the first frame with a file flushes";
  EXPECT_EQ(LinesOnDisk(2).size(), 2u);

  clock.SetWallMillis(kStartMillis + 400);
  Record("a");
  scene.Step();
  clock.SetWallMillis(kStartMillis + 1000);  // exactly a second: not yet
  Record("b");
  scene.Step();
  EXPECT_EQ(log->lastFlush(), kStartMillis);
  EXPECT_EQ(engine::Files::ReadLines(*log->filename()).value().size(), 2u) << "a and b wait in memory";

  clock.SetWallMillis(kStartMillis + 1001);
  scene.Step();
  EXPECT_EQ(log->lastFlush(), kStartMillis + 1001);
  EXPECT_EQ(LinesOnDisk(4).size(), 4u);
}

TEST_F(LogManagerTest, ACoveredScreensRecordsReachTheDiskWithinASecond) {
  Record("start");
  scene.Step();  // flushed at once
  clock.SetWallMillis(kStartMillis + 300);
  Record("beforeCovered");
  // Another screen comes on top and switches this one off: its frame step no longer runs.
  engine::GameObject::Create("Journal")->AddComponent<Journal>();
  scene.Step();
  ASSERT_FALSE(screen->isActiveAndEnabled());
  clock.SetWallMillis(kStartMillis + 1400);
  scene.Step();
  std::vector<std::string> lines = LinesOnDisk(3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("beforeCovered"), std::string::npos);

  // Records logged while it is covered (a late callback, a mascot record) are not held either.
  clock.SetWallMillis(kStartMillis + 1500);
  Record("whileCovered");
  clock.SetWallMillis(kStartMillis + 2600);
  scene.Step();
  lines = LinesOnDisk(4);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[3].find("whileCovered"), std::string::npos);
}

TEST_F(LogManagerTest, TheScreenClosesWithoutWaitingForTheDiskAndItsFileEndsCompleteBeforeTheNext) {
  Record("start");
  scene.Step();
  for (int i = 0; i < 50; ++i) Record("step");  // never flushed by a frame
  Record("close");
  const std::string file = *log->filename();
  EXPECT_EQ(LogManager::GetFilesInUse().size(), 1u);
  EXPECT_EQ(LogManager::GetFilesInUse()[0], file);

  // Every disk write is held until the test lets it go: a close that waited would never return.
  engine::WriterThread::Instance().WaitUntilDone();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<std::string> order;  // the file each held write went to, seen on the writer thread
  engine::LineWriter::SetBeforeWriteHook([&] { released.wait(); });
  engine::LineWriter::SetAfterSyncHook([&](const std::string& path) { order.push_back(path); });
  engine::Object::DestroyImmediate(screen->gameObject());
  // The next screen's log is made and closed while the first one's last records still wait.
  clock.SetWallMillis(kStartMillis + 10);
  auto* next = engine::GameObject::Create("Journal")->AddComponent<ScreenBase>();
  auto* nextLog = next->gameObject()->AddComponent<LogManager>();
  nextLog->AddEvent(LogTestScreen::LogEvent("start", "Journal", ""));
  const std::string nextFile = *nextLog->filename();
  engine::Object::DestroyImmediate(next->gameObject());
  release.set_value();
  engine::WriterThread::Instance().WaitUntilDone();
  engine::LineWriter::SetBeforeWriteHook(nullptr);
  engine::LineWriter::SetAfterSyncHook(nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{file, nextFile})) << "closed and synced in the order they were closed";
  EXPECT_EQ(engine::Files::ReadLines(nextFile).value().size(), 2u);
  const std::vector<std::string> lines = engine::Files::ReadLines(file).value();
  ASSERT_EQ(lines.size(), 53u);
  EXPECT_NE(lines.back().find("\"eventName\":\"close\""), std::string::npos);
  EXPECT_TRUE(LogManager::GetFilesInUse().empty());
}

// Sent to the background, the game may be killed without another frame: what the logs hold in
// memory and the newest save are on the disk when the pause is over, however slow the disk,
// and the log goes on in the same file afterwards.
TEST_F(LogManagerTest, APauseWritesTheHeldRecordsAndTheNewestSaveAndTheLogGoesOn) {
  Record("start");
  scene.Step();  // flushed at once
  const std::string file = *log->filename();
  clock.SetWallMillis(kStartMillis + 300);
  for (int i = 0; i < 5; ++i) Record("held");  // within the second: kept in memory
  ScreenStats::Get("Journal").SetViewCnt(7);
  GameState::Save();
  engine::LineWriter::SetWriteDelay(std::chrono::milliseconds(40));
  engine::Files::SetSyncDelay(std::chrono::milliseconds(40));
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    engine::PauseWatch watch(DataFlush::BeforePause);
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  engine::LineWriter::SetWriteDelay(std::chrono::microseconds(0));
  engine::Files::SetSyncDelay(std::chrono::microseconds(0));
  // Read at once, with no wait of the test's own.
  EXPECT_EQ(engine::Files::ReadLines(file).value().size(), 7u);
  EXPECT_EQ(ReadFile(GameState::filePath()), engine::Json::Write(GameState::instance(), engine::JsonStyle::Indented));
  EXPECT_TRUE(Logged(engine::LogLevel::Message, "Paused: logs and game state written"));
  Record("afterPause");
  EXPECT_EQ(log->filename(), file);
  clock.SetWallMillis(kStartMillis + 1400);
  scene.Step();
  EXPECT_EQ(LinesOnDisk(8).size(), 8u);
}

TEST_F(LogManagerTest, TheHeaderIsOnTheDiskWhenTheFileAppearsAndTheCloseSyncsIt) {
  engine::WriterThread::Instance().WaitUntilDone();  // syncs of earlier files are done
  std::mutex mutex;
  std::vector<std::string> synced;
  engine::LineWriter::SetAfterSyncHook([&](const std::string& path) {
    std::lock_guard lock(mutex);
    synced.push_back(path);
  });
  Record("start");
  const std::string file = *log->filename();
  // A kill now (before any flush) leaves a log with its header, not an empty file.
  EXPECT_EQ(ReadFile(file), "logver:2\n");
  engine::Object::DestroyImmediate(screen->gameObject());
  engine::WriterThread::Instance().WaitUntilDone();
  engine::LineWriter::SetAfterSyncHook(nullptr);
  EXPECT_EQ(engine::Files::ReadLines(file).value().size(), 2u);
  std::lock_guard lock(mutex);
  EXPECT_EQ(synced, std::vector<std::string>{file});
}

TEST_F(LogManagerTest, FilesInUseListManagersWithoutAFileAsNone) {
  auto* other = engine::GameObject::Create("Journal")->AddComponent<Journal>();
  other->gameObject()->AddComponent<LogManager>();
  other->gameObject()->SetActive(false);
  Record("start");
  const std::vector<std::optional<std::string>> files = LogManager::GetFilesInUse();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], log->filename());
  EXPECT_EQ(files[1], std::nullopt);
}

TEST_F(LogManagerTest, AFolderThatCannotBeMadeDropsTheRecordAndTheNextOneTriesAgain) {
  std::filesystem::create_directories(temp.path() / "data/log");
  { std::ofstream blocker(temp.path() / "data/log/FoodSorter"); }  // a file where the folder goes
  Record("lost");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "FoodSorter"));
  std::filesystem::remove(temp.path() / "data/log/FoodSorter");
  clock.SetWallMillis(kStartMillis + 20);
  Record("kept");
  ASSERT_TRUE(log->filename().has_value());
  EXPECT_NE(log->filename()->find(std::to_string(kStartMillis + 20)), std::string::npos);
  engine::Object::DestroyImmediate(screen->gameObject());
  engine::WriterThread::Instance().WaitUntilDone();
  const auto lines =
      engine::Files::ReadLines(temp.path() / "data/log/FoodSorter" / (std::to_string(kStartMillis + 20) + ".log"));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines.value().size(), 2u);
  EXPECT_NE(lines.value()[1].find("\"kept\""), std::string::npos);
}

}  // namespace
}  // namespace plateful::testing
