// The settings panel and the test menu a tester reaches through it: the sound switches saved at
// each tap, the information text, the buttons shown on which screen, the tap sequence that
// unlocks the test menu (wrong taps, other screens), the menu's entries and switches; and
// screenshots of the panel, the information dialog and the test menu in the build folder.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/io/WriterThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Settings.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/screens/ToggleButton.h"
#include "game/state/Preferences.h"
#include "game/widgets/AudioControl.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/PanelsTestSupport.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {
namespace {

// Waits for the pending save and then reads the file, so callers see what reached the disk and not
// the values in memory. The result is a JSON null when the file can't be read, isn't a JSON object
// or has no "prefs"; a field looked up in that null equals neither true nor false, so a comparison
// with a bool fails instead of throwing.
nlohmann::json SavedPrefs() {
  GameState::WaitUntilSaved();
  const engine::Result<std::string> text = engine::Files::ReadAllText(GameState::filePath());
  if (!text) return nullptr;
  // The last argument turns parse exceptions off: malformed text gives a discarded value, for
  // which is_object() is false.
  const nlohmann::json doc = nlohmann::json::parse(text.value(), nullptr, false);
  return doc.is_object() && doc.contains("prefs") ? doc["prefs"] : nlohmann::json();
}

// Reads the button's own active flag, so the answer doesn't depend on whether its parents are
// active. A missing panel or button also counts as not shown.
bool Shown(const char* name) {
  SettingsPanel* panel = SettingsPanel::instance();
  auto* b = panel ? Utils::GetChildComponentByName<engine::Button>(panel, name, true) : nullptr;
  return b && b->gameObject()->activeSelf();
}

// The same button opens and closes the panel, so the helper first asserts that it is closed;
// otherwise the tap would hide it. A failed ASSERT here leaves only this helper, and the calling
// test runs on.
void OpenSettings(PanelsScene& s) {
  ASSERT_FALSE(SettingsPanel::isShown());
  ASSERT_TRUE(s.g.h().Tap("ButtonSettings"));
  s.g.h().Step();
  ASSERT_TRUE(SettingsPanel::isShown());
}

// Each case pairs a button with its key in the saved file and, through a member pointer, with its
// field in Preferences. One loop can then compare the tap's effect in memory, on disk and in the
// picture.
TEST(SettingsPanelTest, EachSwitchTapFlipsAndSavesItsPreference) {
  struct Case {
    const char* button;
    const char* field;
    bool Preferences::*flag;
  } cases[] = {{"ButtonMusic", "music", &Preferences::music}, {"ButtonSfx", "sfx", &Preferences::sfx}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Built anew for each case, so the second switch is tested in a scene where the first was
    // never tapped.
    PanelsScene s;
    s.OpenMenu();
    OpenSettings(s);
    auto* toggle = Utils::GetChildComponentByName<ToggleButton>(SettingsPanel::instance(), c.button);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->state());
    // The switch starts on, so the first tap must give false and the second true. This covers both
    // directions and ends at the starting value.
    for (bool expected : {false, true}) {
      ASSERT_TRUE(s.g.h().Tap(c.button));
      s.g.h().Step();
      EXPECT_EQ(Preferences::instance().*c.flag, expected);
      EXPECT_EQ(SavedPrefs()[c.field], expected) << "saved after each tap";
      EXPECT_EQ(toggle->state(), expected);
      EXPECT_EQ(toggle->img()->sprite.texture, (expected ? toggle->spriteTrue : toggle->spriteFalse).texture);
    }
    EXPECT_NE(toggle->spriteTrue.texture, toggle->spriteFalse.texture) << "two pictures";
  }
}

// Follows the voice switch through two taps. After each it compares the toggle, AudioControl and
// the settings file, and checks that the game state's preferences gain no "voice" entry.
TEST(SettingsPanelTest, TheVoiceSwitchSilencesReadingAndIsKeptInTheSettingsFileNotTheGameState) {
  PanelsScene s;
  // A study's settings file: the switch keeps what the study wrote.
  ASSERT_TRUE(engine::Files::WriteAllText(engine::DataFolder::Path(Settings::kFileName),
                                          R"({ "testMenuUnlockSequence": "hhhh" })"));
  // Must follow the write and come before the taps: the settings in memory then hold the file's
  // "hhhh", and the later check that a save keeps this value has something to lose.
  Settings::Reload();
  s.OpenMenu();
  OpenSettings(s);
  auto* toggle = Utils::GetChildComponentByName<ToggleButton>(SettingsPanel::instance(), "ButtonVoice");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->state()) << "on for the first run";
  EXPECT_TRUE(AudioControl::voiceEnabled());
  for (bool expected : {false, true}) {
    ASSERT_TRUE(s.g.h().Tap("ButtonVoice"));
    s.g.h().Step();
    EXPECT_EQ(toggle->state(), expected);
    EXPECT_EQ(AudioControl::voiceEnabled(), expected);
    // The settings file is written by the background writer; without this wait the read below
    // could find the content from before the tap.
    engine::WriterThread::Instance().WaitUntilDone();
    const engine::Result<std::string> text = engine::Files::ReadAllText(engine::DataFolder::Path(Settings::kFileName));
    ASSERT_TRUE(text);
    const nlohmann::json saved = nlohmann::json::parse(text.value(), nullptr, false);
    EXPECT_EQ(saved["voice"], expected);
    EXPECT_EQ(saved["testMenuUnlockSequence"], "hhhh");
    // Replaces the settings in memory with the file's, so the next check proves that the value
    // survives a round trip and isn't just the one the tap set.
    Settings::Reload();
    EXPECT_EQ(Settings::Get().voice, expected) << "read back as saved";
    EXPECT_FALSE(SavedPrefs().contains("voice"));
    // Runs only in the first round, when the tap has switched the voice off. The clip count is
    // taken before Speak and compared after five frames, so a clip that starts a few frames late
    // is caught too.
    if (!expected) {
      // Off: what would be read is not.
      const std::size_t before = s.g.h().audio().PlayedClips("PlayerVoice").size();
      AudioControl::Speak("Hello");
      s.g.h().Step(5);
      EXPECT_EQ(s.g.h().audio().PlayedClips("PlayerVoice").size(), before);
      EXPECT_FALSE(AudioControl::isSpeaking());
    }
  }
  EXPECT_NE(toggle->spriteTrue.texture, toggle->spriteFalse.texture) << "two pictures";
}

// Compares the dialog's text with what the current language supplies. The separate check for
// non-empty text matters because two empty strings would also be equal.
TEST(SettingsPanelTest, InfoOpensTheInformationTextAsAMessage) {
  PanelsScene s;
  s.OpenMenu();
  OpenSettings(s);
  ASSERT_TRUE(s.g.h().Tap("ButtonInfo"));
  s.g.h().Step();
  ASSERT_EQ(ModalFullScreenPanel::instances().size(), 1u);
  ModalFullScreenPanel* d = ModalFullScreenPanel::instances()[0];
  EXPECT_TRUE(d->IsA("ScrollConfirmDialog"));
  auto* info = Utils::GetChildComponentByName<engine::Text>(d, "InfoText", true);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text(), GameControl::language().GetInfoScreenText());
  EXPECT_FALSE(info->text().empty());
  // Without a cancel button the dialog is a plain message and asks for no decision.
  EXPECT_EQ(s.g.h().Find("ButtonCancel"), nullptr);
}

TEST(SettingsPanelTest, UploadIsHiddenAndHomeReturnsToTheMenu) {
  PanelsScene s;
  s.OpenMenu();
  // The game has to be on top before the panel is opened, because the panel's buttons depend on
  // the screen below it. Home then has a screen to close, with the menu underneath.
  ScreenPrefabManager::CreateInstance("FoodSorter");
  s.g.h().Step();
  ASSERT_EQ(s.g.topName(), "FoodSorter");
  OpenSettings(s);
  EXPECT_FALSE(Shown("ButtonUpload")) << "uploads start from the mini-game menu only";
  ASSERT_TRUE(s.g.h().Tap("ButtonHome"));
  s.g.h().Step();
  EXPECT_EQ(s.g.topName(), "MenuMiniGame");
  EXPECT_FALSE(SettingsPanel::isShown()) << "closing a screen hides the panel";
}

// Four attempts, each in its own block so that its scene is destroyed before the next is built.
// The first leaves the test menu unlocked; the later ones expect it locked, so they rely on that
// flag being cleared between scenes.
TEST(TestMenuUnlockTest, TheSequenceUnlocksOnlyOnTheMenuInOneAttempt) {
  const std::string seq = Settings::kDefaultTestMenuUnlockSequence;
  // Makes sure the default sequence is in force. A sequence left over from a settings file, such
  // as the "hhhh" another test writes, would make the taps below meaningless.
  ASSERT_EQ(TestManager::unlockSequence(), seq);
  {
    SCOPED_TRACE("the whole sequence on the menu");
    PanelsScene s;
    s.OpenMenu();
    s.EnterTaps(seq);
    EXPECT_TRUE(TestManager::unlocked);
    EXPECT_TRUE(TestManager::showable());
  }
  {
    SCOPED_TRACE("the same taps on the start screen");
    PanelsScene s;
    // OpenMenu isn't called here, so the start screen is still on top. The characters go straight
    // to TestManager, and only the screen can be the reason they don't count.
    for (char c : seq) TestManager::AddToUnlockSequence(c);
    EXPECT_FALSE(TestManager::unlocked);
  }
  {
    SCOPED_TRACE("a wrong tap starts a new attempt with itself");
    PanelsScene s;
    s.OpenMenu();
    s.EnterTaps("hsshh");  // the fifth tap should have been 's'
    // The taps h, s, s, h match the start of the sequence and the fifth, h, does not. The four are
    // dropped, but the wrong tap is itself a valid first character, so "h" remains and not "".
    EXPECT_EQ(TestManager::curUnlockSequence, "h");
    EXPECT_FALSE(TestManager::unlocked);
    // Leaves out the first character because the "h" kept from the wrong tap already stands for
    // it. If the attempt had been cleared completely, these taps would not unlock.
    s.EnterTaps(seq.substr(1));
    EXPECT_TRUE(TestManager::unlocked);
  }
  {
    SCOPED_TRACE("another screen on top discards the taps");
    PanelsScene s;
    s.OpenMenu();
    // Six correct taps, and the rest of the sequence after the other screen has closed. Together
    // they make the whole sequence, so staying locked shows that the first six were forgotten.
    s.EnterTaps(seq.substr(0, 6));
    ScreenBase* other = ScreenPrefabManager::CreateInstance("FoodSorter");
    s.g.h().Step();
    EXPECT_EQ(TestManager::curUnlockSequence, "");
    other->Close();
    s.g.h().Step();
    ASSERT_EQ(s.g.topName(), "MenuMiniGame");
    s.EnterTaps(seq.substr(6));
    EXPECT_FALSE(TestManager::unlocked);
  }
}

TEST(TestMenuUnlockTest, TheTestMenuButtonShowsOnlyWhenUnlockedAndOnTheMenu) {
  PanelsScene s;
  s.OpenMenu();
  OpenSettings(s);
  EXPECT_FALSE(Shown("ButtonTestManager")) << "locked";
  // This tap closes the panel. The sequence is then entered on the menu itself, and the panel is
  // opened again to see which buttons it now offers.
  ASSERT_TRUE(s.g.h().Tap("ButtonSettings"));
  s.g.h().Step();
  s.EnterTaps(TestManager::unlockSequence());
  ASSERT_TRUE(TestManager::unlocked);
  OpenSettings(s);
  EXPECT_TRUE(Shown("ButtonTestManager"));
  // The panel is still open at this point, and OpenSettings begins by asserting that it is closed,
  // so the new screen must have hidden it. The unlocked flag stays set, which leaves the screen on
  // top as the only reason for the button to be missing.
  ScreenPrefabManager::CreateInstance("FoodSorter");
  s.g.h().Step();
  OpenSettings(s);
  EXPECT_FALSE(Shown("ButtonTestManager")) << "on a mini-game";
}

// The menu opened through the settings panel after unlocking.
TestManager* OpenTestMenu(PanelsScene& s) {
  s.OpenMenu();
  // Sets the flag directly instead of tapping the sequence, which has its own test. It has to be
  // set before the panel opens for the button to be there.
  TestManager::unlocked = true;
  OpenSettings(s);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be used in
  // a function that returns a pointer.
  EXPECT_TRUE(s.g.h().Tap("ButtonTestManager"));
  s.g.h().Step();
  const std::vector<ModalFullScreenPanel*> open = ModalFullScreenPanel::instances();
  // The newest dialog is the last in the list. The result is null when none is open or the last
  // one is not a TestManager, so callers assert on it before use.
  return open.empty() ? nullptr : dynamic_cast<TestManager*>(open.back());
}

TEST(TestMenuTest, EntriesInOrderAndSwitchesThatOutliveTheMenu) {
  PanelsScene s;
  TestManager* menu = OpenTestMenu(s);
  ASSERT_NE(menu, nullptr);
  engine::GameObject* content = menu->contentPanel.get();
  ASSERT_NE(content, nullptr);
  // Each pair holds the entry's object name, by which the tests tap it, and its visible caption.
  // The order is part of the check, since the loop compares by child index.
  const std::vector<std::pair<std::string, std::string>> expected = {{"ResetGameState", "Reset gamestate"},
                                                                     {"LogPlayer", "Log Player"},
                                                                     {"PlayerId", "Player id"},
                                                                     {"NewPlayer", "New player"},
                                                                     {"ShortGames", "Short games (result testing)"},
                                                                     {"OverrideGameLock", "Unlock all games"},
                                                                     {"MasterChefCheat", "Master Chef cheat tables"}};
  // Fatal on purpose: with more children than pairs, the loop below would read past the end of the
  // list.
  ASSERT_EQ(content->childCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < content->childCount(); ++i) {
    engine::GameObject* entry = content->GetChild(i);
    EXPECT_EQ(entry->name(), expected[static_cast<std::size_t>(i)].first);
    auto* caption = entry->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), expected[static_cast<std::size_t>(i)].second);
  }

  // A game button on the menu behind the dialogs. It is looked up while still locked and checked
  // again after the test menu closes, to show that the override reaches a menu that was already
  // built.
  ButtonMiniGame* locked = nullptr;
  for (ButtonMiniGame* b : s.g.h().scene().FindObjectsOfType<ButtonMiniGame>()) {
    if (b->name() == "SugarRush") locked = b;
  }
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->button()->interactable());
  ASSERT_TRUE(s.g.h().Tap("OverrideGameLock"));
  ASSERT_TRUE(s.g.h().Tap("MasterChefCheat"));
  s.g.h().Step();
  EXPECT_TRUE(TestManager::overrideGameLock);
  EXPECT_TRUE(TestManager::masterChefCheatTables);
  EXPECT_FALSE(TestManager::shortGames);
  ASSERT_TRUE(s.g.h().Tap("ButtonClose"));
  s.g.h().Step();
  EXPECT_TRUE(ModalFullScreenPanel::instances().empty());
  EXPECT_TRUE(locked->button()->interactable()) << "the menu refreshed on close";

  // Opened again (the settings panel stayed open), the switches show the values they left.
  ASSERT_TRUE(SettingsPanel::isShown());
  ASSERT_TRUE(s.g.h().Tap("ButtonTestManager"));
  s.g.h().Step();
  auto toggleOn = [&](const char* name) {
    auto* t = s.g.h().Find(name) ? s.g.h().Find(name)->GetComponent<engine::Toggle>() : nullptr;
    return t && t->isOn();
  };
  EXPECT_TRUE(toggleOn("OverrideGameLock"));
  EXPECT_TRUE(toggleOn("MasterChefCheat"));
  EXPECT_FALSE(toggleOn("ShortGames"));
  EXPECT_TRUE(TestManager::masterChefCheatTables) << "showing the value ran no change action";
}

TEST(TestMenuTest, ResetAsksAndLogPlayerOpensThePlayer) {
  PanelsScene s;
  ASSERT_NE(OpenTestMenu(s), nullptr);
  ASSERT_TRUE(s.g.h().Tap("ResetGameState"));
  s.g.h().Step();
  // The test menu and, on top of it, the question. The tap alone must not reset anything without
  // asking.
  ASSERT_EQ(ModalFullScreenPanel::instances().size(), 2u);
  EXPECT_TRUE(ModalFullScreenPanel::instances().back()->IsA("ConfirmDialog"));
  // Back dismisses only the question; the test menu has to stay open for the tap on its LogPlayer
  // entry.
  s.g.h().PressBack();
  s.g.h().Step();
  ASSERT_TRUE(s.g.h().Tap("LogPlayer"));
  s.g.h().Step(2);
  EXPECT_TRUE(ModalFullScreenPanel::instances().empty());
  EXPECT_EQ(s.g.topName(), "LogPlayback");
}

// Walks through the dialogs once per art set. The assertions cover only that each tap lands and
// each picture is saved; the look is left to whoever opens the files. Back is pressed between
// dialogs so that the next entry can be tapped.
TEST(PanelScreenshots, SettingsInfoAndTestMenu) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    GameHarnessOptions o;
    o.scene.graphicAlternative = alt;
    PanelsScene s(o);
    const std::string dir = engine::test::TestOutputDir() + "/panels_";
    const std::string suffix = "_" + std::string(ToName(alt)) + ".png";
    s.OpenMenu();
    // Set before the panel opens, so that its picture includes the test menu button and the later
    // tap on it finds it.
    TestManager::unlocked = true;
    OpenSettings(s);
    s.g.h().Step(2);
    ASSERT_TRUE(s.g.h().Screenshot(dir + "settings" + suffix));
    ASSERT_TRUE(s.g.h().Tap("ButtonInfo"));
    s.g.h().Step(2);
    ASSERT_TRUE(s.g.h().Screenshot(dir + "info" + suffix));
    s.g.h().PressBack();
    s.g.h().Step();
    ASSERT_TRUE(s.g.h().Tap("ButtonTestManager"));
    s.g.h().Step();
    ASSERT_TRUE(s.g.h().Tap("ShortGames"));  // one switch on, one off
    s.g.h().Step(2);
    ASSERT_TRUE(s.g.h().Screenshot(dir + "testmenu" + suffix));
    ASSERT_TRUE(s.g.h().Tap("ResetGameState"));
    s.g.h().Step(2);
    ASSERT_TRUE(s.g.h().Screenshot(dir + "confirm" + suffix));
    s.g.h().PressBack();
    s.g.h().Step();
    // The player id dialog, with a refused code typed, and its refusal.
    ASSERT_TRUE(s.g.h().Tap("PlayerId"));
    s.g.h().Step();
    ASSERT_TRUE(s.g.h().Tap("InputField"));
    s.g.h().TypeText("S123");
    s.g.h().Step(2);
    ASSERT_TRUE(s.g.h().Screenshot(dir + "playerid" + suffix));
    ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
    s.g.h().Step(2);
    ASSERT_TRUE(s.g.h().Screenshot(dir + "playerid_refused" + suffix));
    s.g.h().PressBack();
    s.g.h().Step();
    ASSERT_TRUE(s.g.h().Tap("NewPlayer"));
    s.g.h().Step(2);
    ASSERT_TRUE(s.g.h().Screenshot(dir + "newplayer" + suffix));
  }
}

// The info panel's text for adults lies below the about text; the whole panel is looked at, page
// by page, in both languages.
TEST(PanelScreenshots, InfoPanelPagesInBothLanguages) {
  for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
    PanelsScene s(SceneIn(lang));
    s.OpenMenu();
    OpenSettings(s);
    ASSERT_TRUE(s.g.h().Tap("ButtonInfo"));
    s.g.h().Step(2);
    ASSERT_FALSE(ModalFullScreenPanel::instances().empty());
    auto* scroll = ModalFullScreenPanel::instances().back()->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Pages a little shorter than the view, so that every line is seen whole on one of them.
    const float excess = scroll->contentBounds().height - scroll->viewBounds().height;
    // Also guards the division below: a positive excess gives at least two pages, so pages - 1 is
    // never zero.
    ASSERT_GT(excess, 0.0f) << "the info text is expected to scroll";
    // Successive pages are at most 0.8 of a view apart, which makes neighbours overlap. With a
    // view of 500 and an excess of 900, 900 / 400 = 2.25 rounds up to 3, giving 4 pages that lie
    // 300 apart.
    const int pages = 1 + static_cast<int>(std::ceil(excess / (0.8f * scroll->viewBounds().height)));
    for (int page = 0; page < pages; ++page) {
      // Spreads the pages evenly from 1 on the first to 0 on the last; four pages give 1, 2/3, 1/3
      // and 0.
      scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(page) / static_cast<float>(pages - 1));
      s.g.h().Step(2);
      ASSERT_TRUE(s.g.h().Screenshot(engine::test::TestOutputDir() + "/panels_info_" + std::string(ToName(lang)) +
                                     "_page" + std::to_string(page + 1) + ".png"));
    }
  }
}

}  // namespace
}  // namespace plateful::testing
