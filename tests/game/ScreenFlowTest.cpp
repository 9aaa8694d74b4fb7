// Navigation as a child drives it, through the harness: the start-up, start → menu → back with
// its logs, views counted on return, go-home, the back key with panels, the start screen's
// close, the journal and settings buttons, and the template store's building step.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/core/BuildUtils.h"
#include "game/localization/Language.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/screens/StartScreen.h"
#include "game/screens/TopCanvas.h"
#include "game/state/ScreenStats.h"
#include "game/templates/Templates.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {
namespace {

const Language& Texts() { return GameControl::language(); }

GameHarnessOptions WithStandIns() {
  GameHarnessOptions o;
  o.standInScreens = true;
  return o;
}

GameHarnessOptions Sized(int width, int height) {
  GameHarnessOptions o;
  o.width = width;
  o.height = height;
  return o;
}

TEST(ScreenFlowTest, StartUpOpensTheStartScreenWithTheFirstTimeGreeting) {
  GameHarness g;
  ASSERT_EQ(g.topName(), "StartScreen");
  EXPECT_EQ(ScreenStats::Get("StartScreen").ViewCnt(), 1);
  // Store off, its templates intact and never counted.
  EXPECT_FALSE(ScreenPrefabManager::instance()->gameObject()->activeSelf());
  EXPECT_EQ(ScreenPrefabManager::screens().size(), Templates::screenPaths().size());
  EXPECT_EQ(ScreenStats::Get("MenuMiniGame").ViewCnt(), 0);
  // The greeting of a first view, shown without a time limit, and still after more frames.
  const std::string firstTime = Texts().GetScreenTexts("StartScreenFirstTime").speechBubbleOnStart;
  ASSERT_FALSE(firstTime.empty());
  g.h().Step(3);
  ASSERT_FALSE(g.bubbleTexts.empty());
  for (const std::string& t : g.bubbleTexts) EXPECT_EQ(t, firstTime);
  EXPECT_EQ(g.bubbleDurations.back(), -1);
  EXPECT_EQ(g.top()->lastSpeechBubbleText, firstTime);
  // The top bar: journal shown, its close button and (on the start screen) settings hidden,
  // the settings panel hidden.
  EXPECT_NE(g.h().Find("ButtonJournal"), nullptr);
  EXPECT_EQ(g.h().Find("ButtonJournalClose"), nullptr);
  EXPECT_EQ(g.h().Find("ButtonSettings"), nullptr);
  EXPECT_FALSE(g.settingsShown);
  // 16:9 fits the width.
  EXPECT_EQ(g.canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 0);
  EXPECT_TRUE(ScreenSizeManager::isAtReferenceResolution());
}

TEST(ScreenFlowTest, AVisitStartMenuBackLogsLineByLine) {
  GameHarness g;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_FALSE(ScreenStack::screens()[0]->gameObject()->activeSelf());
  EXPECT_NE(g.h().Find("ButtonSettings"), nullptr);  // shown again while the start screen is off
  EXPECT_EQ(g.bubbleTexts.back(), Texts().GetScreenTexts("MenuMiniGame").speechBubbleOnStart);

  g.h().PressBack();
  g.h().Step();
  ASSERT_EQ(g.topName(), "StartScreen");
  EXPECT_EQ(ScreenStack::screens().size(), 1u);
  EXPECT_EQ(ScreenStats::Get("StartScreen").ViewCnt(), 2);
  EXPECT_EQ(g.bubbleTexts.back(), Texts().GetScreenTexts("StartScreen").speechBubbleOnStart);
  EXPECT_GE(g.bubbleHides, 1);  // the menu's close hid the bubble

  const std::string version = BuildUtils::ConfiguredBuildVersion();
  const std::string alt(ToName(GameControl::ConfiguredGraphicAlternative()));
  auto line = [](const std::string& event, const std::string& src, const std::string& data) {
    return "ScreenBase+LogEvent{\"time\":#,\"frameIdx\":#,\"eventName\":\"" + event + "\",\"src\":\"" + src +
           "\",\"data\":\"" + data + "\"}";
  };
  const std::vector<std::string> menu{"logver:2", line("buildVersion", "MenuMiniGame", version),
                                      line("graphicAlternative", "MenuMiniGame", alt),
                                      line("start", "MenuMiniGame", ""), line("close", "MenuMiniGame", "")};
  EXPECT_EQ(g.LogLines("MenuMiniGame", menu.size()), menu);
  g.h().Step(70);  // past the start screen's next flush
  const std::vector<std::string> start{"logver:2", line("buildVersion", "StartScreen", version),
                                       line("graphicAlternative", "StartScreen", alt),
                                       line("start", "StartScreen", "")};
  EXPECT_EQ(g.LogLines("StartScreen", start.size()), start);
}

TEST(ScreenFlowTest, TheBackKeyOnTheStartScreenQuitsWithoutACloseRecord) {
  GameHarness g;
  g.h().PressBack();
  g.h().Step(70);
  EXPECT_TRUE(GameControl::quitRequested());
  EXPECT_EQ(g.topName(), "StartScreen");
  const std::vector<std::string> lines = g.LogLines("StartScreen", 4);
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& l : lines) EXPECT_EQ(l.find("\"close\""), std::string::npos) << l;
}

TEST(ScreenFlowTest, ReturningToAScreenCountsAViewButLogsNoSecondStart) {
  GameHarness g(WithStandIns());
  g.h().Tap("ButtonStart");
  g.h().Step();
  EXPECT_EQ(ScreenStats::Get("MenuMiniGame").ViewCnt(), 1);
  g.h().Tap("ButtonJournal");
  g.h().Step();
  ASSERT_EQ(g.topName(), "Journal");
  g.top()->Close();
  g.h().Step();
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_EQ(ScreenStats::Get("MenuMiniGame").ViewCnt(), 2);
  g.h().Step(70);
  int starts = 0;
  for (const std::string& l : g.LogLines("MenuMiniGame", 4)) starts += l.find("\"start\"") != std::string::npos;
  EXPECT_EQ(starts, 1);
}

TEST(ScreenFlowTest, GoHomeFromADeepStackStopsAtTheMenu) {
  GameHarness g(WithStandIns());
  g.h().Tap("ButtonStart");
  g.h().Step();
  ScreenPrefabManager::CreateInstance("FoodSorter");
  g.h().Step();
  ScreenPrefabManager::CreateInstance("Journal");
  g.h().Step();
  ASSERT_EQ(ScreenStack::screens().size(), 4u);
  GameControl::GoHome();
  g.h().Step();
  ASSERT_EQ(ScreenStack::screens().size(), 2u);
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_TRUE(g.top()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(g.h().scene().FindObjectsOfType<FoodSorter>().empty());
  EXPECT_TRUE(g.h().scene().FindObjectsOfType<Journal>().empty());
  // Each closed screen logged its close.
  EXPECT_NE(g.LogLines("FoodSorter", 5).back().find("\"close\""), std::string::npos);
}

TEST(ScreenFlowTest, TheJournalButtonOpensOneJournalOrReportsThatThereIsNone) {
  {
    GameHarness g(WithStandIns());
    g.h().Tap("ButtonJournal");
    g.h().Step();
    g.h().Tap("ButtonJournal");
    g.h().Step();
    EXPECT_EQ(g.topName(), "Journal");
    EXPECT_EQ(ScreenStack::screens().size(), 2u);
  }
  GameHarness g;
  for (ScreenBase* screen : ScreenPrefabManager::screens()) {
    if (screen->IsA<Journal>()) engine::Object::DestroyImmediate(screen->gameObject());
  }
  g.h().Tap("ButtonJournal");
  g.h().Step();
  EXPECT_EQ(g.topName(), "StartScreen");
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "Cant find screen of type:Journal"));
}

TEST(ScreenFlowTest, TheSettingsButtonTogglesThePanelAndRecordsItsTap) {
  GameHarness g;
  g.h().Tap("ButtonStart");
  g.h().Step();
  g.h().Tap("ButtonSettings");
  EXPECT_TRUE(g.settingsShown);
  g.h().Tap("ButtonSettings");
  EXPECT_FALSE(g.settingsShown);
  EXPECT_EQ(g.unlockSequence, "ss");
}

// A panel of this test, loaded from "Prefabs/TestPanel" like the dialogs.
class TestPanel : public ModalFullScreenPanel {
  PLATEFUL_COMPONENT(TestPanel, ModalFullScreenPanel)
  static TestPanel* Show() { return LoadInstance<TestPanel>(); }
};

TEST(ScreenFlowTest, TheBackKeyClosesTheNewestOpenPanelBeforeAnyScreen) {
  GameHarness g;
  engine::Resources::RegisterTemplate("Prefabs/TestPanel", [] {
    auto root = engine::GameObject::CreateDetached("TestPanel");
    root->AddComponent<TestPanel>();
    return root;
  });
  g.h().Tap("ButtonStart");
  g.h().Step();
  TestPanel* first = TestPanel::Show();
  TestPanel* second = TestPanel::Show();
  TestPanel* third = TestPanel::Show();
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->gameObject()->parent(), TopCanvas::instance()->gameObject());
  EXPECT_TRUE(first->destroyOnDone());
  third->gameObject()->SetActive(false);  // switched off: skipped

  g.h().PressBack();
  EXPECT_EQ(ModalFullScreenPanel::instances(), (std::vector<ModalFullScreenPanel*>{first, third}));
  g.h().PressBack();
  EXPECT_EQ(ModalFullScreenPanel::instances(), (std::vector<ModalFullScreenPanel*>{third}));
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  g.h().PressBack();  // only a switched-off panel is left: the menu closes
  g.h().Step();
  EXPECT_EQ(g.topName(), "StartScreen");
  EXPECT_EQ(ModalFullScreenPanel::instances().size(), 1u);
}

TEST(ScreenFlowTest, MissingPanelTemplateIsReportedAndGivesNothing) {
  GameHarness g;
  EXPECT_EQ(TestPanel::Show(), nullptr);
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "Prefabs/TestPanel"));
  EXPECT_TRUE(ModalFullScreenPanel::instances().empty());
}

TEST(ScreenFlowTest, TheBuildingStepRefusesAwayFromTheReferenceResolution) {
  GameHarness g(Sized(1920, 1081));
  EXPECT_FALSE(ScreenSizeManager::isAtReferenceResolution());
  engine::Debug::ClearCapture();
  ScreenPrefabManager::RebuildAll();
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "Only rebuild at reference resolution (1920.00, 1080.00)"));
}

TEST(ScreenSizeManagerTest, WiderThanSixteenToNineFitsTheHeight) {
  struct Case {
    engine::Vector2 size;
    float match;
  };
  for (const Case& c : {Case{{2400, 1080}, 1}, Case{{1920, 1200}, 0}, Case{{1920, 1080}, 0}, Case{{1280, 720}, 0}}) {
    EXPECT_EQ(ScreenSizeManager::MatchFor(c.size), c.match) << c.size.x << " x " << c.size.y;
  }
  GameHarness wide(Sized(2400, 1080));
  EXPECT_EQ(wide.canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1);
  // Measured in layout units: the canvas has the window's shape.
  EXPECT_FLOAT_EQ(ScreenSizeManager::screenSize.x / ScreenSizeManager::screenSize.y, 2400.0f / 1080);
}

}  // namespace
}  // namespace plateful::testing
