// GridScroll: whole rows from the grid's measure, the animated move with its speed doubling while
// the content is still moving, the buttons that show only where the content can go, the logged
// presses, and their replay by the widget whose name they carry.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiFactory.h"
#include "game/log/LogManager.h"
#include "game/widgets/GridScroll.h"
#include "tests/game/ScreenTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

using engine::UiFactory;

// Cells 50 high, 10 apart: a row is 60.
constexpr float kCell = 50, kSpacing = 10;

// A screen object with a log writer and, inside it, a one-column grid of `cells` cells in a
// viewport `viewHeight` high, with its two buttons.
struct GridFixture {
  GridFixture(GameHarness& g, int cells, float viewHeight, const std::string& name = "Grid") {
    screen = UiFactory::CreateObject("GridScreen", g.canvas);
    UiFactory::Stretch(screen);
    screen->AddComponent<LogManager>();
    engine::GameObject* root = UiFactory::CreateObject(name, screen);
    UiFactory::Place(root, {0, 0}, {0, 0}, {700, 100}, {300, viewHeight}, {0, 0});
    engine::GameObject* viewport = UiFactory::CreateObject("Viewport", root);
    UiFactory::Place(viewport, {0, 0}, {0, 0}, {0, viewHeight}, {200, viewHeight}, {0, 1});
    viewport->AddComponent<engine::RectMask>();
    engine::GameObject* content = UiFactory::CreateObject("Content", viewport);
    UiFactory::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, viewHeight}, {0, 1});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = {kSpacing, kSpacing};
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    for (int i = 0; i < cells; ++i) UiFactory::CreateImage("Cell" + std::to_string(i), content, engine::Color::White());
    for (const char* button : {"ButtonUp", "ButtonDown"}) {
      engine::Image* image = UiFactory::CreateImage(button, root, engine::Color::White());
      image->gameObject()->AddComponent<engine::Button>();
    }
    scroll = root->AddComponent<GridScroll>();
    scroll->InitComponents();
  }
  engine::GameObject* screen = nullptr;
  GridScroll* scroll = nullptr;
};

TEST(GridScrollTest, ItScrollsByWholeRowsAsFarAsTheGridOverhangsTheViewport) {
  struct Case {
    int cells;
    float viewHeight;
    float maxPos;
  };
  // A grid of n cells is 60n − 10 high.
  for (const Case& c : {Case{20, 100, 1140},  // 1090 beyond the view: 19 rows
                        Case{3, 110, 60},     // exactly one row
                        Case{3, 100, 120},    // 70 beyond: a part row counts whole
                        Case{2, 200, 0}}) {   // shorter than the view
    GameHarness g;
    GridFixture f(g, c.cells, c.viewHeight);
    EXPECT_FLOAT_EQ(f.scroll->scrollStep, kCell + kSpacing);
    EXPECT_FLOAT_EQ(f.scroll->maxPos, c.maxPos) << c.cells << " cells, view " << c.viewHeight;
    g.h().Step(2);
    EXPECT_FALSE(f.scroll->btnUp.get()->gameObject()->activeSelf()) << "at the first row";
    EXPECT_EQ(f.scroll->btnDn.get()->gameObject()->activeSelf(), c.maxPos > 0);
  }
}

TEST(GridScrollTest, PressesWhileMovingDoubleTheSpeedAndEveryPressIsLogged) {
  GameHarness g;
  GridFixture f(g, 20, 100);
  GridScroll& s = *f.scroll;
  g.h().Step(2);

  s.Scroll(false);
  EXPECT_FLOAT_EQ(s.speedFactor, 1) << "from rest";
  g.h().Step(6);  // 6 frames of 1/60 s at 200 units a second
  EXPECT_NEAR(s.curPos(), 20, 1e-3);
  s.Scroll(false);
  EXPECT_FLOAT_EQ(s.speedFactor, 2);
  s.Scroll(false);
  EXPECT_FLOAT_EQ(s.speedFactor, 4);
  EXPECT_FLOAT_EQ(s.targetPos, 180) << "three rows down";
  g.h().Step(3);
  EXPECT_NEAR(s.curPos(), 20 + 3 * 800.0f / 60, 1e-3);
  g.h().Step(60);
  EXPECT_FLOAT_EQ(s.curPos(), 180) << "it stops exactly at the target";
  EXPECT_TRUE(s.btnUp.get()->gameObject()->activeSelf());

  s.Scroll(true);
  EXPECT_FLOAT_EQ(s.speedFactor, 1) << "a press at rest starts slow again";
  s.SetPosImmediatly(0);
  s.Scroll(true);
  EXPECT_FLOAT_EQ(s.targetPos, 0) << "no row above the first";
  s.SetPosImmediatly(s.maxPos);
  s.Scroll(false);
  EXPECT_FLOAT_EQ(s.targetPos, s.maxPos) << "none below the last";

  // Six presses, six records (SetPosImmediatly writes none), once the log writer has flushed.
  std::vector<std::vector<float>> logged;
  for (int i = 0; i < 300 && logged.size() < 6; ++i) {
    g.h().Step();
    logged.clear();
    for (const std::string& line : g.LogLines("GridScreen", 1)) {
      if (line.rfind("GridScroll+LogEvent", 0) != 0) continue;
      const nlohmann::json j = RecordOf(line);
      EXPECT_EQ(j.value("eventName", ""), "setTargetPos");
      EXPECT_EQ(j.value("src", ""), "Grid");
      logged.push_back({j.value("targetScrollPos", -1.0f), j.value("scrollPos", -1.0f)});
    }
  }
  ASSERT_EQ(logged.size(), 6u);
  EXPECT_EQ(logged[0], (std::vector<float>{60, 0}));
  EXPECT_EQ(logged[1][0], 120);
  EXPECT_NEAR(logged[1][1], 20, 1e-3) << "where the content was at the press";
  EXPECT_EQ(logged[2][0], 180);
  EXPECT_EQ(logged[3], (std::vector<float>{120, 180}));
  EXPECT_EQ(logged[4], (std::vector<float>{0, 0}));
  EXPECT_EQ(logged[5], (std::vector<float>{1140, 1140}));
}

TEST(GridScrollTest, AReplayedPressJumpsToItsTargetOnlyOnTheWidgetItNames) {
  GameHarness g;
  GridFixture f(g, 20, 100, "Shelf");
  GridScroll& s = *f.scroll;
  g.h().Step(2);
  EXPECT_FALSE(s.HandlePlaybackEvent(GridScroll::LogEvent(120, 0, "OtherGrid")));
  EXPECT_FLOAT_EQ(s.curPos(), 0);
  GridScroll::LogEvent renamed(120, 0, "Shelf");
  renamed.eventName = "somethingElse";
  EXPECT_FALSE(s.HandlePlaybackEvent(renamed));
  EXPECT_FALSE(s.HandlePlaybackEvent(ScreenBase::LogEvent("setTargetPos", "Shelf", "120")));

  EXPECT_TRUE(s.HandlePlaybackEvent(GridScroll::LogEvent(120, 60, "Shelf")));
  EXPECT_FLOAT_EQ(s.curPos(), 120) << "at once, without the animation";
  EXPECT_FLOAT_EQ(s.targetPos, 120);
  g.h().Step(5);
  EXPECT_FLOAT_EQ(s.curPos(), 120);
}

}  // namespace
}  // namespace plateful::testing
