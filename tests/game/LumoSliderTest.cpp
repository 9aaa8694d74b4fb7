// The slider widget in sugar rush's real screen: which moves it logs, that a switched-off slider
// ignores the pointer and shows half transparent, its automatic move, and its replay.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/minigames/sugarrush/SugarRush.h"
#include "tests/game/SliderGameTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

class LumoSliderTest : public ::testing::Test {
 protected:
  LumoSliderTest() {
    TestManager::overrideGameLock = true;
    game = OpenSliderGame<SugarRush>(g, "SugarRush");
  }

  LumoSlider& slider() { return *game->slider.get(); }

  // The slider's records in the screen's log, once one named `until` is there: event and value.
  std::vector<std::pair<std::string, float>> SliderRecords(const std::string& until) {
    std::vector<std::pair<std::string, float>> records;
    for (const std::string& line : LogLinesWith(g, "SugarRush", "\"eventName\":\"" + until + "\"")) {
      if (line.rfind(std::string(LumoSlider::LogEvent::kTypeTag), 0) != 0) continue;
      const nlohmann::json j = RecordOf(line);
      records.emplace_back(j.value("eventName", std::string()), j.value("value", -1.0f));
    }
    return records;
  }

  GameHarness g;
  SugarRush* game = nullptr;
};

TEST_F(LumoSliderTest, AMoveIsLoggedOnlyOnceItHasGoneMoreThanATenthFromTheLastLoggedPlace) {
  ASSERT_NE(game, nullptr);
  // Before the first question the slider has no handler: nothing is logged or shown.
  slider().SetValue(0.5f);
  EXPECT_FALSE(game->textPercent->gameObject()->activeSelf());
  ASSERT_NO_FATAL_FAILURE(TapNext(g, *game));  // Restore(0)
  for (int step = 1; step <= 35; ++step) slider().SetValue(static_cast<float>(step) / 100.0f);
  game->AddLogEvent("probe");
  std::vector<float> slides;
  std::vector<std::string> names;
  for (const auto& [event, value] : SliderRecords("probe")) {
    names.push_back(event);
    if (event == "slide") slides.push_back(value);
  }
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "restore");
  ASSERT_EQ(slides.size(), 3u);
  EXPECT_FLOAT_EQ(slides[0], 0.11f);
  EXPECT_FLOAT_EQ(slides[1], 0.22f);
  EXPECT_FLOAT_EQ(slides[2], 0.33f);
  EXPECT_EQ(game->textPercent->text(), "35%") << "the listener saw every step";
}

TEST_F(LumoSliderTest, ASwitchedOffSliderIgnoresThePointerAndShowsAtHalfOpacity) {
  ASSERT_NE(game, nullptr);
  engine::Slider* widget = WidgetOf(*game);
  auto* group = slider().gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_TRUE(slider().gameObject()->activeInHierarchy());
  ASSERT_NO_FATAL_FAILURE(SlideTo(g, *game, 0.6f));  // before the start button: no question
  EXPECT_FLOAT_EQ(widget->value(), 0.0f);

  ASSERT_NO_FATAL_FAILURE(TapNext(g, *game));
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  ASSERT_NO_FATAL_FAILURE(SlideTo(g, *game, 0.6f));
  EXPECT_FLOAT_EQ(group->alpha, 0.5f) << "switched off again by the answer";
  // Pressed and let go while off: nothing moves, nothing is answered.
  ASSERT_NO_FATAL_FAILURE(SlideTo(g, *game, 0.1f));
  EXPECT_NEAR(widget->value(), 0.6f, 0.01f);

  game->AddLogEvent("probe");
  std::vector<std::string> names;
  for (const auto& [event, value] : SliderRecords("probe")) {
    if (event != "slide") names.push_back(event);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"restore", "pointerDown", "pointerUp"}))
      << "only the press of the question was logged";
  int answers = 0;
  for (const std::string& line : g.LogLines("SugarRush", 1)) {
    answers += line.rfind(std::string(FoodSliderGame::AnswerEvent::kTypeTag), 0) == 0;
  }
  EXPECT_EQ(answers, 1);
}

TEST_F(LumoSliderTest, TheAutomaticMoveRunsAtItsSpeedEndsOnceAndLeavesTheSliderOff) {
  ASSERT_NE(game, nullptr);
  ASSERT_NO_FATAL_FAILURE(TapNext(g, *game));
  engine::Slider* widget = WidgetOf(*game);
  int done = 0;
  slider().GoTo(0.3f, [&done] { ++done; });
  EXPECT_FALSE(widget->interactable());
  g.h().Step(10);  // 0.6 a second at 60 frames a second
  EXPECT_NEAR(widget->value(), 0.1f, 1e-4f);
  EXPECT_EQ(done, 0);
  g.h().Step(30);
  EXPECT_FLOAT_EQ(widget->value(), 0.3f);
  EXPECT_EQ(done, 1);
  g.h().Step(5);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(widget->interactable());
}

TEST_F(LumoSliderTest, ItsOwnRecordsSetTheValueAndOthersAreLeft) {
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(slider().HandlePlaybackEvent(LumoSlider::LogEvent("slide", "Slider", 0.42f)));
  EXPECT_FLOAT_EQ(slider().value(), 0.42f);
  EXPECT_FALSE(slider().HandlePlaybackEvent(ScreenBase::LogEvent("setCurItem", "SugarRush", "Apple")));
  EXPECT_FLOAT_EQ(slider().value(), 0.42f);
}

}  // namespace
}  // namespace plateful::testing
