// The three slider games played from the menu to the menu again with a fixed seed and clock: the
// first question answered wrong (the arrow then points at the right value while the handle stays
// where it was let go), every question then answered right. The game's log is read back record
// by record in order, and the game state is checked for the stars, the play count and the
// exposure counts. Then the recorded log is replayed on a fresh screen, its records offered in
// order to the heart, the bubble and the screen as the log player does, and the slider, the
// fillers and the scale end where the recording left them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/SerializableRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/log/PlaybackMode.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/scalegame/Scale.h"
#include "game/minigames/scalegame/ScaleBalance.h"
#include "game/minigames/scalegame/ScaleGame.h"
#include "game/minigames/scalegame/ScaleTray.h"
#include "game/minigames/sugarrush/SugarRush.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/Arrow.h"
#include "game/widgets/Draggable.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/ReplayTestSupport.h"
#include "tests/game/SliderGameTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

// What the screen shows at a moment, to compare the replay's end with the recording's.
struct Shown {
  float sliderValue = 0;
  bool sliderOn = false;
  std::vector<float> fillerHeights;  // sugar rush
  std::string percentText;
  bool percentShown = false;
  std::string displayed;                // sugar rush: the food under the display
  float balance = 0, beamRotation = 0;  // the scale games
  std::string leftFood, rightFood;
};

// The tray shows a picture copy of the food, named like it.
std::string FoodOn(ScaleTray* tray) {
  engine::GameObject* c = tray ? tray->container.get() : nullptr;
  return c && c->childCount() > 0 ? c->GetChild(0)->name() : std::string();
}

Shown WhatIsShown(FoodSliderGame& game) {
  Shown s;
  s.sliderValue = game.slider->value();
  s.sliderOn = WidgetOf(game)->interactable();
  if (auto* sugar = dynamic_cast<ContentFractionGame*>(&game)) {
    for (const auto& f : sugar->fillers) s.fillerHeights.push_back(f->gameObject()->transform().localPosition().y);
    if (const engine::Text* percent = sugar->textPercent.get()) {
      s.percentText = percent->text();
      s.percentShown = percent->gameObject()->activeInHierarchy();
    }
    FoodItem* fi = sugar->foodDisplay->GetComponentInChildren<FoodItem>(true);
    s.displayed = fi ? fi->gameObject()->name() : std::string();
  }
  if (auto* scaleGame = dynamic_cast<ScaleGame*>(&game)) {
    Scale* scale = scaleGame->scale.get();
    s.balance = scale->balance;
    s.beamRotation = scale->board->gameObject()->transform().localRotation();
    s.leftFood = FoodOn(scale->leftTray.get());
    s.rightFood = FoodOn(scale->rightTray.get());
  }
  return s;
}

// One question as the test answered it.
struct Asked {
  std::string shown;  // "setCurItem" or "setPair" data
  std::string item;   // the food served
  float right = 0;
  float answered = 0;
  bool correct = false;
};

class SliderGameEndToEnd : public ::testing::TestWithParam<const char*> {
 protected:
  // Plays one short game (five items) from the menu: the first answer wrong, then all right.
  // Leaves the result panel showing.
  void Play() {
    TestManager::shortGames = true;
    TestManager::overrideGameLock = true;
    ASSERT_TRUE(g.h().Tap("ButtonStart"));
    g.h().Step();
    // As the menu's button does (fat buster's lies below the menu's fold).
    ASSERT_EQ(g.topName(), "MenuMiniGame");
    for (ScreenBase* screen : ScreenPrefabManager::screens()) {
      const auto* made = dynamic_cast<const FoodSliderGame*>(screen);
      if (made && screen->name() == type && made->curFoodItem) templateItem = made->curFoodItem->gameObject()->name();
    }
    game = OpenSliderGame<FoodSliderGame>(g, type);
    ASSERT_NE(game, nullptr) << g.topName();
    ASSERT_NE(WidgetOf(*game), nullptr);
    for (int n = 0; n < 12 && g.h().scene().FindObjectsOfType<ResultPanel>().empty(); ++n) {
      ASSERT_TRUE(game->btnNext->gameObject()->activeInHierarchy());
      ASSERT_NO_FATAL_FAILURE(TapNext(g, *game));
      EXPECT_FALSE(game->btnNext->gameObject()->activeInHierarchy());
      Asked a;
      a.item = game->curFoodItem->gameObject()->name();
      a.right = game->correctAnswer;
      a.shown = a.item;
      if (auto* scaleGame = dynamic_cast<ScaleGame*>(game)) {
        a.shown = FoodOn(scaleGame->scale->leftTray.get()) + "," + FoodOn(scaleGame->scale->rightTray.get());
      }
      const bool wrong = asked.empty();
      const engine::Slider& w = *WidgetOf(*game);
      const float far = a.right > (w.minValue() + w.maxValue()) / 2 ? w.minValue() : w.maxValue();
      ASSERT_NO_FATAL_FAILURE(SlideTo(g, *game, wrong ? far : a.right));
      a.answered = w.value();
      a.correct = !wrong;
      asked.push_back(a);
      if (wrong) {
        ASSERT_NO_FATAL_FAILURE(CheckArrowAtRightValue());
        g.h().Step(40);
        EXPECT_FALSE(game->btnNext->gameObject()->activeInHierarchy()) << "the next button waits a second";
        g.h().Step(25);
      } else {
        g.h().Step(9);
      }
    }
    ASSERT_FALSE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
  }

  void CheckArrowAtRightValue() {
    Arrow* arrow = Arrow::instance();
    ASSERT_NE(arrow, nullptr);
    g.h().Step();
    EXPECT_TRUE(arrow->gameObject()->activeInHierarchy());
    engine::Slider& w = *WidgetOf(*game);
    const float left = w.value();
    EXPECT_NE(left, game->correctAnswer) << "the handle stays where it was let go";
    w.SetValueWithoutNotify(game->correctAnswer);
    const engine::Vector3 at = w.handleRect->transform().position();
    w.SetValueWithoutNotify(left);
    EXPECT_NEAR(arrow->transform().position().x, at.x, 0.5f);
    EXPECT_NEAR(arrow->transform().position().y, at.y, 0.5f);
  }

  const std::string type = GetParam();
  GameHarness g;
  FoodSliderGame* game = nullptr;
  // Sugar rush: the item the screen template showed, which goes back to the container at start.
  std::string templateItem;
  std::vector<Asked> asked;
};

// One record as "<kind> <event> <data>", leaving out times, positions, the task's JSON and the
// slider's moves (checked on their own); empty for the mascot's, the bubble's and the items'
// other than their moves between container and display.
std::string Signature(const std::string& line) {
  const std::string tag = line.substr(0, line.find('{'));
  const nlohmann::json j = RecordOf(line);
  if (!j.is_object()) return "unreadable: " + line;
  const std::string event = j.value("eventName", std::string());
  if (tag == Draggable::LogEvent::kTypeTag) {
    return event == "setParent" ? "item " + j.value("src", std::string()) + " to " + j.value("data", std::string())
                                : std::string();
  }
  if (tag == LumoSlider::LogEvent::kTypeTag) return event == "slide" ? std::string() : "slider " + event;
  if (tag == FoodSliderGame::AnswerEvent::kTypeTag) return std::string("answer ") + (j["correct"] ? "right" : "wrong");
  if (tag == ScreenBase::LogEvent::kTypeTag) {
    const bool withData = event == "setCurItem" || event == "setPair" || event == "graphicAlternative";
    return "screen " + event + (withData ? " " + j.value("data", std::string()) : std::string());
  }
  return {};
}

TEST_P(SliderGameEndToEnd, FromTheMenuToTheMenuWithAWrongAnswerAndRightOnes) {
  ASSERT_NO_FATAL_FAILURE(Play());
  ASSERT_EQ(asked.size(), 6u) << "five items, the missed one asked again";
  EXPECT_EQ(asked.back().item, asked.front().item) << "the missed item comes back last";
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  EXPECT_EQ(g.topName(), "MenuMiniGame");

  const std::vector<std::string> lines = LogLinesWith(g, type, "\"eventName\":\"close\"");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "logver:2");
  std::vector<std::string> records;
  std::vector<nlohmann::json> answers;
  // Each item's records by name; one name is one object.
  std::map<std::string, std::vector<std::string>> itemEvents;
  // Every logged move went more than a tenth of the range from the place logged before it.
  const float range = type == "SugarRush" ? 1.0f : 2.0f;
  float lastLogged = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (std::string s = Signature(lines[i]); !s.empty()) records.push_back(s);
    const nlohmann::json j = RecordOf(lines[i]);
    if (lines[i].starts_with(FoodSliderGame::AnswerEvent::kTypeTag)) answers.push_back(j);
    if (lines[i].starts_with(Draggable::LogEvent::kTypeTag)) {
      itemEvents[j.value("src", std::string())].push_back(j.value("eventName", std::string()));
    }
    if (lines[i].starts_with(LumoSlider::LogEvent::kTypeTag)) {
      const float v = j.value("value", 0.0f);
      if (j.value("eventName", std::string()) == "slide") {
        EXPECT_GT(std::abs(v - lastLogged) / range, 0.1f) << lines[i];
      }
      if (j.value("eventName", std::string()) != "pointerDown" && j.value("eventName", std::string()) != "pointerUp") {
        lastLogged = v;
      }
    }
  }
  const bool scale = type != "SugarRush";
  std::vector<std::string> expected{"screen buildVersion", "screen graphicAlternative AltA", "screen start"};
  if (!scale) {
    ASSERT_FALSE(templateItem.empty());
    expected.push_back("item " + templateItem + " to FoodItemContainer");
  }
  for (std::size_t k = 0; k < asked.size(); ++k) {
    if (k == 0) expected.push_back("screen startPlaying");
    if (scale) {
      expected.push_back("slider restore");
      expected.push_back("screen setPair " + asked[k].shown);
    } else {
      // The item before goes back (a missed item asked again at once comes back first too).
      if (k > 0) expected.push_back("item " + asked[k - 1].item + " to FoodItemContainer");
      expected.push_back("item " + asked[k].item + " to FoodDisplay");
      expected.push_back("screen setCurItem " + asked[k].shown);
      expected.push_back("slider restore");
    }
    for (const char* r : {"slider pointerDown", "slider pointerUp"}) expected.push_back(r);
    expected.push_back(asked[k].correct ? "answer right" : "answer wrong");
    expected.push_back("screen taskDone");
    expected.push_back(asked[k].correct ? "screen onHit" : "screen onMiss");
  }
  for (const char* end : {"done", "duration", "gameStats", "result", "close", "close"}) {
    expected.push_back(std::string("screen ") + end);
  }
  EXPECT_EQ(records, expected);
  if (scale) {
    // The trays show pictures: only the items in the container write, each its start.
    EXPECT_FALSE(itemEvents.empty());
    for (const auto& [item, events] : itemEvents) EXPECT_EQ(events, std::vector<std::string>{"start"}) << item;
  }
  ASSERT_EQ(answers.size(), asked.size());
  for (std::size_t k = 0; k < asked.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(answers[k]["correctAnswer"].get<float>(), asked[k].right);
    EXPECT_FLOAT_EQ(answers[k]["submittedAnswer"].get<float>(), asked[k].answered);
    EXPECT_EQ(answers[k]["correct"].get<bool>(), asked[k].correct);
  }

  MiniGameStats& stats = MiniGameStats::Get(type);
  EXPECT_EQ(stats.StarCnt(), 4) << "one of five items missed: accuracy 0.8";
  EXPECT_EQ(stats.PlayCnt(), 1);
  EXPECT_FALSE(stats.TimeChallengeUnlocked());
  EXPECT_EQ(stats.TimeChallengeRecord(), std::numeric_limits<float>::max());
  std::set<std::string> played;
  for (const Asked& a : asked) played.insert(a.item);
  EXPECT_EQ(played.size(), 5u);
  for (const std::string& item : played) EXPECT_EQ(stats.GetItemExposeCnt(item), 1) << item << ": once, missed or not";
  EXPECT_EQ(stats.GetExposedItems().size(), 5u) << "the partners on the scale are not counted as served";
  for (const auto& [event, data] : ScreenEvents(g, type, "result")) {
    if (event != "result") continue;
    const nlohmann::json result = nlohmann::json::parse(data);
    EXPECT_EQ(result["starCnt"], 4);
    EXPECT_FLOAT_EQ(result["accuracy"].get<float>(), 0.8f);
  }
}

TEST_P(SliderGameEndToEnd, TheLastRightAnswerShowsTheResultATenthOfASecondLater) {
  TestManager::shortGames = true;
  TestManager::overrideGameLock = true;
  game = OpenSliderGame<FoodSliderGame>(g, type);
  ASSERT_NE(game, nullptr);
  for (int n = 0; n < 5; ++n) {
    ASSERT_NO_FATAL_FAILURE(TapNext(g, *game));
    ASSERT_NO_FATAL_FAILURE(SlideTo(g, *game, game->correctAnswer));
    if (n < 4) {
      g.h().Step(9);
      continue;
    }
    // Not at once (two frames, 0.03 s, after the release), but by 0.12 s.
    g.h().Step(1);
    EXPECT_TRUE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
    g.h().Step(5);
    EXPECT_FALSE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
    EXPECT_FALSE(game->btnNext->gameObject()->activeInHierarchy()) << "no next button at the end";
  }
  EXPECT_EQ(MiniGameStats::Get(type).StarCnt(), 5);
}

// The records of the newest log of `screen`, read back by their type tags up to the screen's
// "close", as the log player reads them.
std::vector<std::unique_ptr<LogEventBase>> ReadRecords(const std::string& screen) {
  std::vector<std::unique_ptr<LogEventBase>> records;
  std::vector<std::string> files = engine::Files::ListFiles(LogManager::GetLogDir(screen), "*.log");
  EXPECT_FALSE(files.empty());
  if (files.empty()) return records;
  std::sort(files.begin(), files.end());
  const auto lines = engine::Files::ReadLines(files.back());
  EXPECT_TRUE(lines);
  for (std::size_t i = 1; lines && i < lines.value().size(); ++i) {
    const std::string& line = lines.value()[i];
    const std::size_t brace = line.find('{');
    std::unique_ptr<engine::Serializable> made = engine::SerializableRegistry::Create(line.substr(0, brace));
    auto* record = dynamic_cast<LogEventBase*>(made.get());
    EXPECT_NE(record, nullptr) << line;
    if (!record) continue;
    EXPECT_TRUE(engine::Json::Read(std::string_view(line).substr(brace), *record)) << line;
    if (dynamic_cast<ScreenBase::LogEvent*>(record) && record->eventName == "close") break;
    records.emplace_back(static_cast<LogEventBase*>(made.release()));
  }
  return records;
}

void ExpectAlike(const Shown& replay, const Shown& recorded) {
  EXPECT_FLOAT_EQ(replay.sliderValue, recorded.sliderValue);
  EXPECT_EQ(replay.sliderOn, recorded.sliderOn) << "off after the last answer";
  EXPECT_EQ(replay.fillerHeights, recorded.fillerHeights);
  EXPECT_EQ(replay.percentText, recorded.percentText);
  EXPECT_EQ(replay.percentShown, recorded.percentShown);
  EXPECT_EQ(replay.displayed, recorded.displayed);
  EXPECT_FLOAT_EQ(replay.balance, recorded.balance);
  EXPECT_FLOAT_EQ(replay.beamRotation, recorded.beamRotation);
  EXPECT_EQ(replay.leftFood, recorded.leftFood);
  EXPECT_EQ(replay.rightFood, recorded.rightFood);
}

TEST_P(SliderGameEndToEnd, TheReplayOfTheRecordedPlayEndsWhereTheRecordingLeftIt) {
  ASSERT_NO_FATAL_FAILURE(Play());
  const Shown recorded = WhatIsShown(*game);
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  LogLinesWith(g, type, "\"eventName\":\"close\"");
  const std::vector<std::unique_ptr<LogEventBase>> records = ReadRecords(type);
  ASSERT_FALSE(records.empty());

  {
    // As the log player and `--replay` replay it: the screen is prepared as soon as it is made,
    // before its first frame.
    SCOPED_TRACE("through LogReplay");
    HeadlessReplay player([this] { g.h().Step(); }, g.h().options().fixedStep);
    ASSERT_TRUE(player.Replay(NewestLog(type), 100, false));
    auto* shown = dynamic_cast<FoodSliderGame*>(player.replay().screen());
    ASSERT_NE(shown, nullptr);
    ExpectAlike(WhatIsShown(*shown), recorded);
    shown->Close();
    g.h().Step(2);
  }

  PlaybackMode playback;
  playback.Begin();
  playback.LogLoading();
  const auto* first = dynamic_cast<const ScreenBase::LogEvent*>(records.front().get());
  ASSERT_NE(first, nullptr);
  auto* replayed = dynamic_cast<FoodSliderGame*>(ScreenPrefabManager::CreateInstance(first->src));
  ASSERT_NE(replayed, nullptr);
  g.h().Step(2);
  Heart* heart = Heart::instance();
  SpeechBubble* bubble = SpeechBubble::instance();
  ASSERT_TRUE(heart && bubble);
  heart->PreparePlayback();
  bubble->PreparePlayback();
  replayed->PreparePlayback();
  // One recorded frame per displayed frame; each record to the first handler that takes it.
  for (std::size_t i = 0; i < records.size();) {
    const int32_t frame = records[i]->frameIdx;
    for (; i < records.size() && records[i]->frameIdx == frame; ++i) {
      const LogEventBase& r = *records[i];
      if (!heart->HandlePlaybackEvent(r) && !bubble->HandlePlaybackEvent(r)) replayed->HandlePlaybackEvent(r);
    }
    g.h().Step();
  }
  ExpectAlike(WhatIsShown(*replayed), recorded);
  if (type == "SugarRush") {
    EXPECT_FALSE(recorded.displayed.empty());
  } else {
    EXPECT_FLOAT_EQ(recorded.balance, asked.back().answered) << "the scale shows the last answer";
    EXPECT_FALSE(recorded.leftFood.empty());
  }
  EXPECT_EQ(engine::Files::ListFiles(LogManager::GetLogDir(type), "*.log").size(), 1u) << "the replay writes no log";
}

INSTANTIATE_TEST_SUITE_P(AllThree, SliderGameEndToEnd, ::testing::Values("SugarRush", "SaltSeeker", "FatBuster"));

}  // namespace
}  // namespace plateful::testing
