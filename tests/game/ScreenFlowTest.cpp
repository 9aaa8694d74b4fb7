// Navigation as a child drives it, through the harness: the start-up, start → menu → back with
// its logs, views counted on return, go-home, the back key with panels, the start screen's
// close, the journal and settings buttons, and the template store's building step.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/core/BuildUtils.h"
#include "game/core/Utils.h"
#include "game/food/FoodItemData.h"
#include "game/localization/Language.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/screens/StartScreen.h"
#include "game/screens/TopCanvas.h"
#include "game/state/ScreenStats.h"
#include "game/templates/TemplateKit.h"
#include "game/templates/Templates.h"
#include "game/widgets/Arrow.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/Heart.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {
namespace {

const Language& Texts() { return GameControl::language(); }

GameHarnessOptions Sized(int width, int height) {
  GameHarnessOptions o;
  o.width = width;
  o.height = height;
  return o;
}

// `taps` whole taps (press and release) on one point, all handed to the game before one frame,
// as a quick double tap reaches it.
void TapsWithinOneFrame(GameHarness& g, engine::GameObject* target, int taps) {
  const engine::Vector2 at = g.h().ScreenPointOf(target);
  for (int i = 0; i < taps; ++i) {
    for (const bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(at.y);
      g.h().ui().HandleSdlEvent(e);
    }
  }
  g.h().Step(3);
}

TEST(ScreenFlowTest, TapsWithinOneFrameOnAScreenSelectButtonOpenOneScreenWithOneLog) {
  GameHarness g;
  TapsWithinOneFrame(g, g.h().Find("ButtonStart"), 3);
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_EQ(ScreenStack::screens().size(), 2u);
  const std::string first = GameControl::orderedMiniGameTypeNames().front();
  TapsWithinOneFrame(g, g.h().Find(first), 2);  // a mini-game button of the menu
  EXPECT_EQ(g.topName(), first);
  EXPECT_EQ(ScreenStack::screens().size(), 3u);
  EXPECT_EQ(engine::Files::ListFiles(LogManager::GetLogDir("MenuMiniGame"), "*.log").size(), 1u);
  EXPECT_EQ(engine::Files::ListFiles(LogManager::GetLogDir(first), "*.log").size(), 1u);

  // A screen that is on the stack opens again at the next tap: back to the menu, then in.
  g.h().PressBack();
  g.h().Step(3);
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  ASSERT_TRUE(g.h().Tap(first));
  g.h().Step(3);
  EXPECT_EQ(g.topName(), first);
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
  // The bubble takes the greeting in the first frames and opens with it.
  g.h().Step(2);
  EXPECT_EQ(SpeechBubble::instance()->pendingText, firstTime);
  EXPECT_EQ(g.RestingBubbleText(), firstTime);
  g.h().Step(120);
  EXPECT_EQ(g.RestingBubbleText(), firstTime) << "no time limit";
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

TEST(ScreenFlowTest, TheSceneHasOneOfEachWidgetWhereItBelongsAndTheMenuMusicPlays) {
  GameHarness g;
  const engine::Scene& scene = g.h().scene();
  EXPECT_EQ(scene.FindObjectsOfType<Heart>(true).size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<SpeechBubble>(true).size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Arrow>(true).size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<AudioControl>(true).size(), 1u);
  // The mascot in the top bar, below its buttons; the arrow in the bar's arrow layer.
  engine::GameObject* bar = TopCanvas::instance()->gameObject();
  ASSERT_NE(Heart::instance(), nullptr);
  EXPECT_EQ(Heart::instance()->gameObject()->parent(), bar);
  EXPECT_EQ(SpeechBubble::instance()->gameObject()->parent(), bar);
  EXPECT_LT(SpeechBubble::instance()->gameObject()->GetSiblingIndex(), bar->Find("ButtonJournal")->GetSiblingIndex());
  ASSERT_NE(Arrow::instance(), nullptr);
  EXPECT_EQ(Arrow::instance()->gameObject()->parent(), bar->Find("ArrowPlace"));
  // Every food's template, built once below the switched-off store.
  engine::GameObject* foods = ScreenPrefabManager::instance()->gameObject()->Find("FoodItemPrefabish");
  ASSERT_NE(foods, nullptr);
  EXPECT_FALSE(foods->activeSelf());
  EXPECT_EQ(static_cast<std::size_t>(foods->childCount()), FoodItemData::GetInstances().size());
  // Open with the longest screen text of either language, the bubble stays between the heart and
  // the top bar, left of the screens' play area.
  std::string longest;
  for (LanguageCode code : {LanguageCode::EN, LanguageCode::SV}) {
    const std::shared_ptr<const Language> table = GameScene::LoadLanguageTable(code);
    ASSERT_NE(table, nullptr);
    for (const auto& texts : table->GetAllScreenTexts()) {
      if (texts.speechBubbleOnStart.size() > longest.size()) longest = texts.speechBubbleOnStart;
    }
  }
  SpeechBubble::SetText(longest, -1);
  ASSERT_EQ(g.RestingBubbleText(), longest);
  EXPECT_TRUE(g.h().Screenshot(engine::test::TestOutputDir() + "/screens_bubble_longest.png"));
  const engine::RectTransform& heartRect = Heart::instance()->transform();
  const engine::RectTransform& bubbleRect = SpeechBubble::instance()->transform();
  EXPECT_GE(bubbleRect.anchoredPosition().y, heartRect.anchoredPosition().y + heartRect.rect().height);
  EXPECT_LE(bubbleRect.anchoredPosition().x + bubbleRect.rect().width, TemplateKit::kPlayAreaLeft);
  EXPECT_LE(bubbleRect.anchoredPosition().y + bubbleRect.rect().height,
            ScreenSizeManager::referenceResolution.y - TemplateKit::kTopBarHeight);
  // Start-up has put the menu music on, looping.
  EXPECT_EQ(g.h().audio().PlayedClips("PlayerMusic"), std::vector<std::string>{"MusicMenu"});
  EXPECT_TRUE(g.h().audio().IsPlaying("PlayerMusic"));
  EXPECT_TRUE(g.h().audio().IsLooping("PlayerMusic"));
}

TEST(ScreenFlowTest, TheMascotAndArrowShowTheScenesArtSet) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    SCOPED_TRACE(std::string(ToName(alt)));
    GameHarnessOptions o;
    o.scene.graphicAlternative = alt;
    GameHarness g(o);
    const std::string set(ToName(alt));
    const auto picture = [](const std::string& path) { return engine::Resources::LoadSprite(path)->texture; };
    ASSERT_NE(Heart::instance(), nullptr);
    EXPECT_EQ(Heart::instance()->gameObject()->Find("Body/Neutral")->GetComponent<engine::Image>()->sprite.texture,
              picture("Graphics/Interface/Heart/" + set + "/Neutral"));
    EXPECT_EQ(SpeechBubble::instance()->GetComponent<engine::Image>()->sprite.texture,
              picture("Graphics/Interface/SpeechBubble/" + set + "/Bubble"));
    EXPECT_EQ(Arrow::instance()->GetComponent<engine::Image>()->sprite.texture,
              picture("Graphics/Interface/Arrow/" + set + "/Arrow"));
  }
}

TEST(ScreenFlowTest, AVisitStartMenuBackLogsLineByLine) {
  GameHarness g;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_FALSE(ScreenStack::screens()[0]->gameObject()->activeSelf());
  EXPECT_NE(g.h().Find("ButtonSettings"), nullptr);  // shown again while the start screen is off
  EXPECT_EQ(g.RestingBubbleText(), Texts().GetScreenTexts("MenuMiniGame").speechBubbleOnStart);

  g.h().PressBack();
  // The menu's close sets the resting bubble closing.
  EXPECT_NE(SpeechBubble::instance()->curTransition, SpeechBubble::Transition::Done);
  g.h().Step();
  ASSERT_EQ(g.topName(), "StartScreen");
  EXPECT_EQ(ScreenStack::screens().size(), 1u);
  EXPECT_EQ(ScreenStats::Get("StartScreen").ViewCnt(), 2);
  EXPECT_EQ(g.RestingBubbleText(), Texts().GetScreenTexts("StartScreen").speechBubbleOnStart);

  const std::string version = BuildUtils::ConfiguredBuildVersion();
  const std::string alt(ToName(GameControl::ConfiguredGraphicAlternative()));
  auto line = [](const std::string& event, const std::string& src, const std::string& data) {
    return "ScreenBase+LogEvent{\"time\":#,\"frameIdx\":#,\"eventName\":\"" + event + "\",\"src\":\"" + src +
           "\",\"data\":\"" + data + "\"}";
  };
  // The speech bubble logs through the screen on top: closed, then open with the screen's text.
  auto bubble = [](const std::string& text, int scale) {
    return "SpeechBubble+LogEvent{\"time\":#,\"frameIdx\":#,\"eventName\":\"change\",\"text\":\"" + text +
           "\",\"localScale\":{\"x\":" + std::to_string(scale) + ",\"y\":1,\"z\":1}}";
  };
  // The bubble's text is read aloud once it is open.
  auto spoken = [](const std::string& text) {
    return "AudioControl+LogEvent{\"time\":#,\"frameIdx\":#,\"eventName\":\"speak\",\"text\":\"" + text +
           "\",\"voice\":\"" + AudioControl::currentVoice() + "\"}";
  };
  const std::string menuText = Texts().GetScreenTexts("MenuMiniGame").speechBubbleOnStart;
  const std::vector<std::string> menu{"logver:2",
                                      line("buildVersion", "MenuMiniGame", version),
                                      line("graphicAlternative", "MenuMiniGame", alt),
                                      line("start", "MenuMiniGame", ""),
                                      bubble("", 0),
                                      bubble(menuText, 1),
                                      spoken(menuText),
                                      line("close", "MenuMiniGame", "")};
  EXPECT_EQ(g.LogLines("MenuMiniGame", menu.size()), menu);
  g.h().Step(70);  // past the start screen's next flush
  // Left before its first greeting had opened; back, the bubble closes and opens with the next.
  const std::vector<std::string> start{"logver:2",
                                       line("buildVersion", "StartScreen", version),
                                       line("graphicAlternative", "StartScreen", alt),
                                       line("start", "StartScreen", ""),
                                       bubble("", 0),
                                       bubble("", 0),
                                       bubble(Texts().GetScreenTexts("StartScreen").speechBubbleOnStart, 1),
                                       spoken(Texts().GetScreenTexts("StartScreen").speechBubbleOnStart)};
  EXPECT_EQ(g.LogLines("StartScreen", start.size()), start);
}

TEST(ScreenFlowTest, AVisitMenuJournalBackLogsTheJournalLineByLine) {
  GameHarness g;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_TRUE(g.h().Tap("ButtonJournal"));
  g.h().Step(5);
  ASSERT_EQ(g.topName(), "Journal");
  g.h().PressBack();
  g.h().Step(5);
  ASSERT_EQ(g.topName(), "MenuMiniGame");

  const std::string version = BuildUtils::ConfiguredBuildVersion();
  const std::string alt(ToName(GameControl::ConfiguredGraphicAlternative()));
  auto line = [](const std::string& event, const std::string& data) {
    return "ScreenBase+LogEvent{\"time\":#,\"frameIdx\":#,\"eventName\":\"" + event +
           "\",\"src\":\"Journal\",\"data\":\"" + data + "\"}";
  };
  // From the menu the journal opens on its introduction, at the top of the text.
  const std::string intro = Texts().GetScreenTexts("Journal").journalChapterName;
  const std::vector<std::string> expected{
      "logver:2",
      line("buildVersion", version),
      line("graphicAlternative", alt),
      line("start", ""),
      line("setItem", intro),
      line("setCompActive", "ButtonDown"),
      line("scroll", "1"),
      line("setCompInactive", "FadeTop"),
      line("scroll", "1"),
      line("scroll", "1"),
      "SpeechBubble+LogEvent{\"time\":#,\"frameIdx\":#,\"eventName\":\"change\",\"text\":\"\","
      "\"localScale\":{\"x\":0,\"y\":1,\"z\":1}}"};
  const std::vector<std::string> lines = g.LogLines("Journal", expected.size() + 2);
  ASSERT_EQ(lines.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  // The chapter read is a finished task, named by the chapter; then the journal closes.
  const std::string& task = lines[expected.size()];
  EXPECT_EQ(task.rfind(line("taskDone", "").substr(0, line("taskDone", "").size() - 3), 0), 0u) << task;
  EXPECT_NE(task.find("\\\"name\\\":\\\"" + intro + "\\\""), std::string::npos) << task;
  EXPECT_NE(task.find("\\\"successful\\\":true"), std::string::npos) << task;
  EXPECT_EQ(lines.back(), line("close", ""));
}

TEST(ScreenFlowTest, TheBackKeyOnTheStartScreenQuitsWithoutACloseRecord) {
  GameHarness g;
  g.h().PressBack();
  g.h().Step(70);
  EXPECT_TRUE(GameControl::quitRequested());
  EXPECT_EQ(g.topName(), "StartScreen");
  const std::vector<std::string> lines = g.LogLines("StartScreen", 4);
  ASSERT_GE(lines.size(), 4u);
  for (const std::string& l : lines) EXPECT_EQ(l.find("\"close\""), std::string::npos) << l;
}

TEST(ScreenFlowTest, ReturningToAScreenCountsAViewButLogsNoSecondStart) {
  GameHarness g;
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
  GameHarness g;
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
    GameHarness g;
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
  // One pixel taller than the reference.
  GameHarness g(Sized(engine::kReferenceWidth, engine::kReferenceHeight + 1));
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
