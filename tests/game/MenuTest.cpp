// The menu a child sees: locks and the unlock hint on a fresh state, the start caption and the
// menu title filled in at the start, every game with the lock override, stars and records, a game
// without a screen, the scroll buttons and fades, parts found by name where a template leaves them
// unset, the art-set picture rule; and screenshots of the start screen and menu in both art sets
// and both languages, written to the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/resources/Resources.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/StartScreen.h"
#include "game/screens/TopCanvas.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/LumoScroll.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {
namespace {

ButtonMiniGame* MenuButton(GameHarness& g, const std::string& name) {
  for (ButtonMiniGame* b : g.h().scene().FindObjectsOfType<ButtonMiniGame>()) {
    if (b->name() == name) return b;
  }
  return nullptr;
}

void OpenMenu(GameHarness& g) {
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_EQ(g.topName(), "MenuMiniGame");
}

std::string CaptionOf(ButtonMiniGame* b) { return b->caption.get() ? b->caption->text() : "<no caption>"; }

TEST(MenuTest, AFreshStateUnlocksOnlyTheFirstGameWithItsHint) {
  GameHarness g;
  GameState::SetNameTheFoodItemCnt(50);
  OpenMenu(g);
  const Language& t = GameControl::language();
  for (const std::string& name : GameControl::orderedMiniGameTypeNames()) {
    ButtonMiniGame* b = MenuButton(g, name);
    ASSERT_NE(b, nullptr) << name;
    const bool first = name == "NameTheFood";
    EXPECT_EQ(b->button()->interactable(), first) << name;
    EXPECT_EQ(b->stars->enabled(), first) << name;
    EXPECT_EQ(b->gameObject()->Find("Lock")->activeSelf(), !first) << name;
    EXPECT_FALSE(b->txtTime->gameObject()->parent()->activeSelf()) << name;
    const std::string caption = t.GetScreenTexts(name).prettyName;
    EXPECT_EQ(
        CaptionOf(b),
        first ? caption + "<size=40%>\n" + Language::Format(t.playXMoreTimesToUnlock[1], 3) + "</size>" : caption);
    // The button grows with its caption: the hint's line makes the first one taller.
    EXPECT_NEAR(b->transform().rect().height, b->caption->transform().rect().height + b->extraHeight, 0.5f);
  }
  EXPECT_GT(MenuButton(g, "NameTheFood")->transform().rect().height,
            MenuButton(g, "FoodSorter")->transform().rect().height);
  // A locked game's button does nothing when tapped.
  g.h().Tap("SugarRush");
  g.h().Step();
  EXPECT_EQ(g.topName(), "MenuMiniGame");
}

TEST_F(GameCoreTest, TheMenuHintCountsThePlaysLeft) {
  struct Case {
    int items, exposed;
    bool shortGames;
    int plays;  // 1: the "once more" text
  };
  const Case cases[] = {
      {50, 0, false, 3}, {50, 1, false, 2}, {50, 25, false, 2}, {50, 26, false, 1}, {50, 40, true, 3}};
  for (const Case& c : cases) {
    GameState::ResetForTests();
    TestManager::shortGames = c.shortGames;
    GameState::SetNameTheFoodItemCnt(c.items);
    for (int i = 0; i < c.exposed; ++i)
      MiniGameStats::Get("NameTheFood").IncreaseItemExposeCnt("Food" + std::to_string(i));
    const std::vector<std::string>& texts = GameControl::language().playXMoreTimesToUnlock;
    EXPECT_EQ(ButtonMiniGame::UnlockHint(), c.plays > 1 ? Language::Format(texts[1], c.plays) : texts[0])
        << c.items << " items, " << c.exposed << " shown";
  }
  GameState::ResetForTests();
  GameState::SetNameTheFoodItemCnt(2);
  MiniGameStats::Get("NameTheFood").IncreaseItemExposeCnt("A");
  MiniGameStats::Get("NameTheFood").IncreaseItemExposeCnt("B");
  EXPECT_EQ(ButtonMiniGame::UnlockHint(), "");  // every item shown: no hint
  GameState::ResetForTests();
}

TEST(MenuTest, StarsRecordsAndTheLockOverride) {
  GameHarness g;
  MiniGameStats& sorter = MiniGameStats::Get("FoodSorter");
  sorter.SetStarCnt(5);
  sorter.SetTimeChallengeUnlocked(true);
  sorter.SetTimeChallengeRecord(42.3f);
  TestManager::overrideGameLock = true;
  OpenMenu(g);
  for (const std::string& name : GameControl::orderedMiniGameTypeNames()) {
    EXPECT_TRUE(MenuButton(g, name)->button()->interactable()) << name;
  }
  ButtonMiniGame* b = MenuButton(g, "FoodSorter");
  EXPECT_TRUE(b->txtTime->gameObject()->parent()->activeSelf());
  EXPECT_EQ(b->txtTime->text(), "42.3 <size=70%>s</size>");
  EXPECT_TRUE(b->stars->enabled());
  EXPECT_TRUE(b->stars->sprite.valid());
  EXPECT_FALSE(MenuButton(g, "SugarRush")->txtTime->gameObject()->parent()->activeSelf());
  // The stars differ with the count: a five-star row is not the empty row.
  EXPECT_NE(b->stars->sprite.texture, MenuButton(g, "SugarRush")->stars->sprite.texture);
}

// The templates serve every language: the start button's caption (drawn where the art set has no
// button picture, as in a resource folder without pictures) and the menu's title stay empty in
// them and are filled in from the language table when the screens start.
TEST(MenuTest, TheStartCaptionAndTheMenuTitleAreFilledInWhenTheScreensStart) {
  for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
    SCOPED_TRACE(ToName(lang));
    engine::testing::TempFolder pictureless;
    GameHarnessOptions o = SceneIn(lang);
    o.resourceRoot = pictureless.path();
    GameHarness g(o);
    const Language& texts = GameControl::language();
    auto* start = dynamic_cast<StartScreen*>(g.top());
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->startCaption.get(), nullptr);
    EXPECT_EQ(start->startCaption->text(), texts.btnStart);
    ASSERT_NO_FATAL_FAILURE(OpenMenu(g));
    auto* menu = dynamic_cast<MenuMiniGame*>(g.top());
    ASSERT_NE(menu->title.get(), nullptr);
    EXPECT_EQ(menu->title->text(), texts.GetScreenTexts("MenuMiniGame").prettyName);
    for (ScreenBase* screen : ScreenPrefabManager::screens()) {
      if (auto* t = dynamic_cast<StartScreen*>(screen)) {
        EXPECT_EQ(t->startCaption->text(), "");
      } else if (auto* m = dynamic_cast<MenuMiniGame*>(screen)) {
        EXPECT_EQ(m->title->text(), "");
      }
    }
  }
}

TEST(MenuTest, AGameWithoutAScreenOpensNothingAndSaysSo) {
  GameHarness g;
  TestManager::overrideGameLock = true;
  ASSERT_TRUE(g.RemoveScreenTemplate("Activate"));
  OpenMenu(g);
  MenuMiniGame::TryRefresh();
  // The last game lies below the fold: the list is scrolled to its end.
  LumoScroll* scroll = g.h().scene().FindObjectOfType<LumoScroll>();
  ASSERT_NE(scroll, nullptr);
  scroll->GoHome();
  g.h().Step();
  ASSERT_TRUE(g.h().Tap("Activate"));
  g.h().Step();
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "Cant find screen of type:Activate"));
}

TEST(MenuTest, ReturningFromAGameRefreshesTheButtons) {
  GameHarness g;
  OpenMenu(g);
  ScreenPrefabManager::CreateInstance("FoodSorter");
  g.h().Step();
  MiniGameStats::Get("NameTheFood").SetStarCnt(3);
  TestManager::overrideGameLock = true;
  g.top()->Close();
  g.h().Step();
  EXPECT_TRUE(MenuButton(g, "FoodSorter")->button()->interactable());
}

TEST(MenuTest, TheScrollButtonsAndFadesFollowTheContent) {
  GameHarness g;
  OpenMenu(g);
  g.h().Step(2);
  auto shown = [&](const char* name) { return g.h().Find(name) != nullptr; };
  // At the top of a list longer than its view.
  EXPECT_FALSE(shown("ButtonUp"));
  EXPECT_FALSE(shown("FadeTop"));
  EXPECT_TRUE(shown("ButtonDown"));
  EXPECT_TRUE(shown("FadeBottom"));
  ASSERT_TRUE(g.h().Tap("ButtonDown"));
  g.h().Step(60);
  EXPECT_TRUE(shown("ButtonUp"));
  EXPECT_TRUE(shown("FadeTop"));
  // A list that fits shows neither.
  LumoScroll* scroll = g.h().scene().FindObjectOfType<LumoScroll>();
  for (int i = 0; i < 5; ++i) scroll->scroll->content->GetChild(i)->SetActive(false);
  g.h().Step(3);
  EXPECT_FALSE(shown("ButtonUp"));
  EXPECT_FALSE(shown("ButtonDown"));
  EXPECT_FALSE(shown("FadeTop"));
  EXPECT_FALSE(shown("FadeBottom"));
}

// The menu's template sets the parts of its buttons and scroll view; one that leaves them unset
// still works, as InitComponents finds the same parts by their names (the icon by its game's
// name once it is renamed).
TEST(MenuTest, PartsATemplateLeavesUnsetAreFoundByTheirNames) {
  GameHarness g;
  OpenMenu(g);
  ButtonMiniGame* button = MenuButton(g, "FoodSorter");
  LumoScroll* scroll = g.h().scene().FindObjectOfType<LumoScroll>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(scroll, nullptr);
  const std::vector<engine::RefBase*> parts = {&button->caption, &button->stars,   &button->txtTime,   &button->icon,
                                               &button->lock,    &button->badge,   &scroll->scroll,    &scroll->btnUp,
                                               &scroll->btnDn,   &scroll->fadeTop, &scroll->fadeBottom};
  std::vector<engine::Object*> fromTemplate;
  for (engine::RefBase* part : parts) {
    fromTemplate.push_back(part->object());
    part->Reset();
  }
  button->InitComponents();
  scroll->InitComponents();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_NE(fromTemplate[i], nullptr) << "part " << i;
    EXPECT_EQ(parts[i]->object(), fromTemplate[i]) << "part " << i;
  }
}

TEST(MenuTest, AlterableImagesLoadByTheirScreensFolderOrReport) {
  GameHarness g;
  OpenMenu(g);
  engine::Debug::ClearCapture();
  ScreenBase* menu = g.top();
  menu->SetGraphicAlternative(GraphicAlternative::AltB);
  EXPECT_EQ(menu->graphicAlternative, GraphicAlternative::AltB);
  // The menu's background comes from the menu's own folder of the art set.
  auto background = engine::Resources::LoadSprite("Graphics/Interface/MenuMiniGame/AltB/Background");
  ASSERT_TRUE(background) << "the interface art is built with the game";
  auto* bg = Utils::GetChildComponentByName<AlterableScreenImage>(menu, "Background", true);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->sprite.texture, background->texture);
  // Pictures of the art set are drawn in their own colours, the top bar's and the games' icons
  // switch with the screen, each game's icon from the picture named after it.
  const auto picture = [](const std::string& path) { return engine::Resources::LoadSprite(path)->texture; };
  auto* journal = Utils::GetChildComponentByName<AlterableScreenImage>(TopCanvas::instance(), "ButtonJournal", true);
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->sprite.texture, picture("Graphics/Interface/TopCanvas/AltB/ButtonJournal"));
  for (const char* game : {"NameTheFood", "MasterChef"}) {
    SCOPED_TRACE(game);
    auto* icon =
        Utils::GetChildComponentByName<AlterableScreenImage>(MenuButton(g, game), std::string("Icon") + game, true);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->sprite.texture, picture("Graphics/Interface/MenuMiniGame/AltB/Icon" + std::string(game)));
  }
  for (const char* name : {"Background", "ButtonMiniGame", "Lock", "ButtonUp", "ButtonDown", "IconNameTheFood"}) {
    auto* image = Utils::GetChildComponentByName<AlterableScreenImage>(menu, name, true);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(image->color(), engine::Color::White()) << name;
  }
  EXPECT_EQ(journal->color(), engine::Color::White());
  // A picture the art set does not have is reported with its path; the image keeps its own.
  auto* missing =
      engine::UiFactory::CreateObject("NoSuchPicture", menu->gameObject())->AddComponent<AlterableScreenImage>();
  const auto kept = journal->sprite.texture;
  missing->sprite = journal->sprite;
  menu->SetGraphicAlternative(GraphicAlternative::AltA);
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "'Graphics/Interface/MenuMiniGame/AltA/NoSuchPicture'"));
  EXPECT_EQ(missing->sprite.texture, kept);
  EXPECT_NE(journal->sprite.texture, kept) << "the journal button switched back";
  // Outside every screen and the top bar there is no folder.
  auto* stray = engine::GameObject::Create("Stray")->AddComponent<AlterableScreenImage>();
  EXPECT_EQ(stray->GetGraphicsBasePath(), "");
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error,
                                "Stray (AlterableScreenImage) must have a ancestor of type ScreenBase or TopCanvas"));
}

// Screenshots: both art sets, both languages; start screen, fresh menu, menu with every game
// unlocked and some stars and records.
TEST(MenuScreenshots, StartAndMenuInBothArtSetsAndLanguages) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      const GameHarnessOptions o = SceneIn(lang, alt);
      ASSERT_NE(o.scene.language, nullptr);
      GameHarness g(o);
      const std::string suffix = "_" + std::string(ToName(alt)) + "_" + std::string(ToName(lang)) + ".png";
      const std::string dir = engine::test::TestOutputDir() + "/screens_";
      // Each screen once the bubble has opened with its greeting.
      EXPECT_FALSE(g.RestingBubbleText().empty());
      ASSERT_TRUE(g.h().Screenshot(dir + "start" + suffix));
      GameState::SetNameTheFoodItemCnt(50);
      OpenMenu(g);
      g.h().Step(2);
      EXPECT_FALSE(g.RestingBubbleText().empty());
      ASSERT_TRUE(g.h().Screenshot(dir + "menu_fresh" + suffix));
      TestManager::overrideGameLock = true;
      const int stars[] = {5, 4, 3, 5, 1, 2, 0};
      int i = 0;
      for (const std::string& name : GameControl::orderedMiniGameTypeNames()) {
        MiniGameStats& s = MiniGameStats::Get(name);
        s.SetStarCnt(stars[i]);
        if (stars[i++] == 5) {
          s.SetTimeChallengeUnlocked(true);
          s.SetTimeChallengeRecord(42.3f + static_cast<float>(i) * 17);
        }
      }
      MenuMiniGame::TryRefresh();
      g.h().Step(2);
      ASSERT_TRUE(g.h().Screenshot(dir + "menu_unlocked" + suffix));
      EXPECT_EQ(MenuButton(g, "NameTheFood")->stars->enabled(), true);
    }
  }
}

}  // namespace
}  // namespace plateful::testing

namespace plateful::testing {
namespace {

// A tap on a locked game opens nothing but answers: the locked sound, a bubble line saying what
// opens the game (before and after name the food is completed), and a record in the log.
TEST(MenuLockedGames, ATapOnALockedGameSaysWhatOpensIt) {
  for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
    GameHarness g(SceneIn(lang));
    GameState::SetNameTheFoodItemCnt(1);
    OpenMenu(g);
    g.RestingBubbleText();
    const Language& texts = GameControl::language();
    ASSERT_TRUE(g.h().Tap("FoodSorter"));
    g.h().Step(2);
    EXPECT_EQ(g.topName(), "MenuMiniGame") << "a locked game does not open";
    EXPECT_EQ(g.RestingBubbleText(), texts.lockedGameNeedsNameTheFood);
    const std::vector<std::string> sfx = g.h().audio().PlayedClips("PlayerSfx");
    ASSERT_FALSE(sfx.empty());
    EXPECT_EQ(sfx.back(), "Locked");

    // Name the food done: the next locked game names the game to play first.
    MiniGameStats::Get("NameTheFood").SetItemExposeCnt("Banana", 1);
    ASSERT_TRUE(g.h().Tap("SugarRush"));
    g.h().Step(2);
    EXPECT_EQ(g.RestingBubbleText(), Language::Format(texts.lockedGamePlayFirstFmt,
                                                      std::string_view(texts.GetScreenTexts("FoodSorter").prettyName)));
    EXPECT_NE(texts.lockedGameNeedsNameTheFood.find(texts.GetScreenTexts("NameTheFood").prettyName), std::string::npos)
        << "the hint names the game to finish";
    g.top()->Close();
    const std::vector<std::string> lines = g.LogLines("MenuMiniGame", 5);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("\"lockedGameTap\"") != std::string::npos; }),
              2);
  }
}

// A game that has opened is cheered the first time the menu shows it, and never again: the
// game state remembers it, through a save and a read.
TEST(MenuLockedGames, ANewlyOpenedGameIsCheeredOnce) {
  GameHarness g;
  GameState::SetNameTheFoodItemCnt(1);
  MiniGameStats::Get("NameTheFood").SetItemExposeCnt("Banana", 1);
  MiniGameStats::Get("NameTheFood").SetStarCnt(3);
  OpenMenu(g);
  const Language& texts = GameControl::language();
  const std::string cheer =
      Language::Format(texts.newGameOpenFmt, std::string_view(texts.GetScreenTexts("FoodSorter").prettyName));
  EXPECT_EQ(g.RestingBubbleText(), cheer);
  const std::vector<std::string> sfx = g.h().audio().PlayedClips("PlayerSfx");
  EXPECT_NE(std::find(sfx.begin(), sfx.end(), "Win"), sfx.end());
  EXPECT_TRUE(GameState::newGameCelebrated("FoodSorter"));
  EXPECT_FALSE(GameState::newGameCelebrated("SugarRush"));

  GameState::Save();
  GameState::WaitUntilSaved();
  GameState::ResetForTests();
  GameState::SetNameTheFoodItemCnt(1);
  EXPECT_TRUE(GameState::newGameCelebrated("FoodSorter")) << "remembered in the file";
  g.top()->Close();
  g.h().Step(2);
  OpenMenu(g);
  EXPECT_EQ(g.RestingBubbleText(), texts.GetScreenTexts("MenuMiniGame").speechBubbleOnStart);
}

// For a person to look at: the menu's answer to a locked tap and its cheer for a new game,
// build/test/screens_menu_{lockedtap,newgame}_<AltX>_<EN|SV>.png.
TEST(MenuScreenshots, ALockedTapAndANewGameInBothArtSetsAndLanguages) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      GameHarness g(SceneIn(lang, alt));
      const std::string suffix = "_" + std::string(ToName(alt)) + "_" + std::string(ToName(lang)) + ".png";
      const std::string dir = engine::test::TestOutputDir() + "/screens_menu_";
      GameState::SetNameTheFoodItemCnt(1);
      OpenMenu(g);
      g.RestingBubbleText();
      ASSERT_TRUE(g.h().Tap("SugarRush"));
      EXPECT_FALSE(g.RestingBubbleText().empty());
      ASSERT_TRUE(g.h().Screenshot(dir + "lockedtap" + suffix));
      g.top()->Close();
      g.h().Step(2);
      MiniGameStats::Get("NameTheFood").SetItemExposeCnt("Banana", 1);
      MiniGameStats::Get("NameTheFood").SetStarCnt(4);
      OpenMenu(g);
      EXPECT_FALSE(g.RestingBubbleText().empty());
      g.h().Step(10);  // the button in the middle of its pulse
      ASSERT_TRUE(g.h().Screenshot(dir + "newgame" + suffix));
    }
  }
}

}  // namespace
}  // namespace plateful::testing
