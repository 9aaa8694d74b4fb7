// The controller: build configuration, the mini-game order, items per play, going home, the
// start-up; the screen stack and template store it drives; colours, paths and settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "game/core/BuildUtils.h"
#include "game/core/Colors.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/core/Settings.h"
#include "game/localization/Language.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/TestManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/TestScreens.h"

namespace plateful::testing {
namespace {

// Checks the values GameControl fixes for the build and for each game, then drives the screen
// stack and the template store through a scene, and last reads paths and settings from a temporary
// folder. A created screen reaches the stack only when a scene step runs its start, so the screen
// tests step after creating one. Settings are held in memory, so a test that writes the file also
// reloads it. TestManager::shortGames is shared by the whole process and has to be put back after
// use.
TEST(GameControlConfig, CarriesTheBuildsConfiguration) {
  EXPECT_EQ(ToName(GameControl::ConfiguredGraphicAlternative()), PLATEFUL_ART_SET);
  EXPECT_EQ(ToName(GameControl::ConfiguredLangCode()), PLATEFUL_LANGUAGE);
  EXPECT_EQ(BuildUtils::ConfiguredBuildVersion(), PLATEFUL_BUILD_VERSION);
  EXPECT_EQ(BuildUtils::ConfiguredBuildIdx(), PLATEFUL_BUILD_INDEX);
  // The compiled-in table is the build language's, and it reads.
  const Language& table = *GameControl::ConfiguredLanguage();
  EXPECT_FALSE(table.screenTexts.empty());
  EXPECT_FALSE(table.GetScreenTexts("FoodSorter").prettyName.empty());
  EXPECT_EQ(GameControl::localizationCode(), CultureCode::SE);
}

TEST(GameControlOrder, AFreshListEveryCallInMenuOrder) {
  // The order is more than a matter of display: a game's unlock rule looks at the game before it
  // in this list, so moving a name changes which game opens which.
  const std::vector<std::string> expected{"NameTheFood", "FoodSorter", "SugarRush", "SaltSeeker",
                                          "FatBuster",   "MasterChef", "Activate"};
  std::vector<std::string> names = GameControl::orderedMiniGameTypeNames();
  EXPECT_EQ(names, expected);
  // Emptying or shortening a returned list must not reach the next caller, which is why both lists
  // are asked for again at the end.
  names.clear();
  std::vector<GameControl::MiniGameType> types = GameControl::orderedMiniGameTypes();
  ASSERT_EQ(types.size(), expected.size());
  for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(types[i].typeName, expected[i]);
  types.erase(types.begin());
  EXPECT_EQ(GameControl::orderedMiniGameTypes().size(), expected.size());
  EXPECT_EQ(GameControl::orderedMiniGameTypeNames(), expected);
}

TEST(GameControlItems, ItemsPerPlayByGameAndShortGames) {
  engine::Scene scene;
  struct Case {
    const char* game;
    int normal, shortGames;
  };
  // MasterChef keeps its 22 items even with short games. The others drop to 5, NameTheFood from 25
  // and the rest from 10.
  const Case cases[] = {{"MasterChef", 22, 22}, {"NameTheFood", 25, 5}, {"FoodSorter", 10, 5}, {"SugarRush", 10, 5},
                        {"SaltSeeker", 10, 5},  {"FatBuster", 10, 5},   {"Activate", 10, 5}};
  for (const Case& c : cases) {
    TestManager::shortGames = false;
    EXPECT_EQ(GameControl::GetNumberOfFoodItemsPerSession(c.game), c.normal) << c.game;
    TestManager::shortGames = true;
    EXPECT_EQ(GameControl::GetNumberOfFoodItemsPerSession(c.game), c.shortGames) << c.game << " short";
  }
  // The flag is static and would otherwise stay on for the check below and for later tests in the
  // same process.
  TestManager::shortGames = false;
  // The overload that takes the game itself must agree with the one that takes its name.
  auto* game = engine::GameObject::Create("FoodSorter")->AddComponent<FoodSorter>();
  EXPECT_EQ(GameControl::GetNumberOfFoodItemsPerSession(*game), 10);
}

TEST(Colors, ParsesHtmlColoursAndFallsBackToOpaqueBlack) {
  EXPECT_EQ(Colors::greenText(), engine::Color(46 / 255.0f, 136 / 255.0f, 133 / 255.0f, 1));
  EXPECT_EQ(Colors::redText(), engine::Color::FromBytes(0xab, 0x34, 0x33));
  // In the short form each digit is doubled: f becomes 0xff and 8 becomes 0x88, with alpha last.
  EXPECT_EQ(Colors::GetFromHtmlString("#fff8"), engine::Color::FromBytes(255, 255, 255, 0x88));
  EXPECT_EQ(Colors::GetFromHtmlString("#11223344"), engine::Color::FromBytes(0x11, 0x22, 0x33, 0x44));
  // Colour names are matched without regard to case.
  EXPECT_EQ(Colors::GetFromHtmlString("Red"), engine::Color(1, 0, 0, 1));
  // These cover no text, no digits, a wrong number of digits, digits that are not hexadecimal, a
  // missing # and an unknown name. Each gives opaque black, so bad text shows as a visible colour
  // and not as nothing.
  for (const char* bad : {"", "#", "#12345", "#gg0000", "2e8885", "notacolour"}) {
    EXPECT_EQ(Colors::GetFromHtmlString(bad), engine::Color(0, 0, 0, 1)) << bad;
  }
}

// Adds a ScreenStack to the base fixture. It is made in the constructor, after the base class has
// been built, so the scene is already there to hold it.
class ScreensTest : public GameCoreTest {
 protected:
  ScreensTest() { stack = engine::GameObject::Create("ScreenStack")->AddComponent<ScreenStack>(); }
  // Creates one screen and steps once, so that screens land on the stack in the order of the
  // calls. T picks the class, while the name given is the object's, which is what StackNames
  // shows.
  template <class T>
  T* PushNew(const char* name) {
    auto* screen = engine::GameObject::Create(name)->AddComponent<T>();
    scene.Step();  // its start step pushes it
    return screen;
  }
  // Joins the names from the bottom screen to the top one, for example "StartScreen,MenuMiniGame".
  std::string StackNames() const {
    std::string names;
    for (ScreenBase* s : ScreenStack::screens()) names += (names.empty() ? "" : ",") + s->name();
    return names;
  }
  ScreenStack* stack;
};

TEST_F(ScreensTest, PushSwitchesTheOldTopOffAndPopSwitchesItBackOn) {
  auto* start = PushNew<StartScreen>("StartScreen");
  auto* menu = PushNew<MenuMiniGame>("MenuMiniGame");
  EXPECT_EQ(ScreenStack::top(), menu);
  EXPECT_FALSE(start->gameObject()->activeSelf());
  EXPECT_TRUE(menu->gameObject()->activeInHierarchy());

  menu->Close();
  EXPECT_EQ(ScreenStack::top(), start);
  EXPECT_TRUE(start->gameObject()->activeInHierarchy());
  ScreenStack::Pop();  // the bottom screen stays
  EXPECT_EQ(StackNames(), "StartScreen");
}

TEST_F(ScreensTest, GoHomeClosesDownToTheMenuOrTheStartScreen) {
  // The stack is listed from bottom to top, and after is the StackNames text expected once GoHome
  // is done.
  struct Case {
    std::vector<const char*> stack;
    const char* after;
  };
  const Case cases[] = {
      {{"StartScreen", "MenuMiniGame", "FoodSorter", "Journal"}, "StartScreen,MenuMiniGame"},
      {{"StartScreen", "Journal"}, "StartScreen"},
      {{"StartScreen", "MenuMiniGame"}, "StartScreen,MenuMiniGame"},
      {{"StartScreen"}, "StartScreen"},
  };
  for (const Case& c : cases) {
    for (const char* name : c.stack) {
      const std::string n = name;
      // The table holds names, but AddComponent needs the class at compile time, so each name is
      // matched by hand. A name without a line here would push nothing.
      if (n == "StartScreen") PushNew<StartScreen>(name);
      if (n == "MenuMiniGame") PushNew<MenuMiniGame>(name);
      if (n == "FoodSorter") PushNew<FoodSorter>(name);
      if (n == "Journal") PushNew<Journal>(name);
    }
    GameControl::GoHome();
    scene.Step();
    // Going home stops at the menu when it is on the stack and otherwise at the start screen. If
    // one of these is already on top, nothing is closed.
    EXPECT_EQ(StackNames(), c.after);
    while (stack->gameObject()->childCount() > 0) engine::Object::DestroyImmediate(stack->gameObject()->GetChild(0));
  }
}

TEST_F(ScreensTest, TheStoreSwitchesItselfOffAndClonesTemplatesByClassName) {
  engine::GameObject* storeObject = engine::GameObject::Create("ScreenPrefabManager");
  storeObject->AddComponent<ScreenPrefabManager>();
  // The store goes inactive as soon as it is added, so templates placed under it are inactive in
  // the hierarchy and do not act as open screens.
  EXPECT_FALSE(storeObject->activeSelf());
  engine::GameObject::Create("Journal", storeObject)->AddComponent<Journal>();
  engine::GameObject::Create("NotAScreen", storeObject);

  // Only children with a screen component count as templates; NotAScreen is passed over.
  EXPECT_EQ(ScreenPrefabManager::screens().size(), 1u);
  ScreenBase* journal = ScreenPrefabManager::CreateInstance("Journal");
  ASSERT_NE(journal, nullptr);
  // The clone carries the plain template name without any suffix, and it is active although its
  // template is not.
  EXPECT_EQ(journal->name(), "Journal");
  EXPECT_TRUE(journal->gameObject()->activeInHierarchy());
  scene.Step();
  EXPECT_EQ(ScreenStack::top(), journal);

  // An unknown class name gives null and an error in the log, so callers have to be ready for
  // null.
  EXPECT_EQ(ScreenPrefabManager::CreateInstance("Nothing"), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Cant find screen of type:Nothing"));
}

TEST_F(ScreensTest, AtTheScenesStartTheStateIsLoggedAndTheStartScreenOpens) {
  engine::GameObject* storeObject = engine::GameObject::Create("ScreenPrefabManager");
  storeObject->AddComponent<ScreenPrefabManager>();
  engine::GameObject::Create("StartScreen", storeObject)->AddComponent<StartScreen>();
  engine::GameObject::Create("GameControl")->AddComponent<GameControl>();
  scene.Step();  // GameControl starts: the start screen is made
  scene.Step();  // the start screen starts: it is pushed
  ASSERT_NE(ScreenStack::top(), nullptr);
  // No screen was pushed by hand here, so this one can only be the clone that GameControl asked
  // the store for.
  EXPECT_EQ(ScreenStack::top()->TypeName(), "StartScreen");
  // The logged state is a fresh one, with no id and no game records. The fragment covers just the
  // start of the text, so later members may change without touching this test.
  EXPECT_TRUE(Logged(engine::LogLevel::Message, "{\n    \"playerId\": \"\",\n    \"gameStats\": []"));
}

TEST_F(GameCoreTest, PersistentDataIsMadeAgainWhenDeleted) {
  const std::string data = Paths::persistentData();
  // The path ends with a slash because names are appended to it directly, as the log folder below
  // shows.
  EXPECT_EQ(data, temp.path().generic_string() + "/data/");
  std::filesystem::remove_all(data);
  // Asking for the path is what creates the folder, so it can vanish while the game runs and still
  // be there for the next user.
  EXPECT_EQ(Paths::persistentData(), data);
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_EQ(Paths::log(), data + "log/");
}

class SettingsTest : public GameCoreTest {
 protected:
  void WriteSettings(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before Reload reads it.
    std::ofstream(temp.path() / Settings::kFileName) << text;
    Settings::Reload();
  }
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
  const Settings& s = Settings::Get();
  EXPECT_EQ(s.productionServerUrl, "");
  EXPECT_EQ(s.localServerUrl, Settings::kDefaultLocalServerUrl);
  EXPECT_FALSE(s.useLocalServer);
  EXPECT_EQ(s.caFile, "") << "the system's certificate authorities";
  EXPECT_EQ(s.testMenuUnlockSequence, "hsshshhshss");
  // A missing settings file is normal and must not leave a message.
  EXPECT_TRUE(engine::Debug::CapturedEntries().empty());
}

TEST_F(SettingsTest, AFileOverridesEachValue) {
  WriteSettings(R"({"productionServerUrl": "https://study.example.org/plateful/",
                    "localServerUrl": "http://192.168.1.20:8080/", "useLocalServer": true,
                    "testMenuUnlockSequence": "hhss", "caFile": "ca/study.pem"})");
  const Settings& s = Settings::Get();
  EXPECT_EQ(s.caFile, (temp.path() / "ca/study.pem").string()) << "relative to the persistent folder";
  EXPECT_EQ(s.productionServerUrl, "https://study.example.org/plateful/");
  EXPECT_EQ(s.localServerUrl, "http://192.168.1.20:8080/");
  // The local address is used for uploads because useLocalServer is true, although a production
  // address is set as well.
  EXPECT_EQ(s.uploadBaseUrl(), "http://192.168.1.20:8080/");
  EXPECT_EQ(s.testMenuUnlockSequence, "hhss");
  // An absolute path is taken as it stands; only a relative one is joined to the folder.
  WriteSettings(R"({"caFile": "/etc/study/ca.pem"})");
  EXPECT_EQ(Settings::Get().caFile, "/etc/study/ca.pem");
}

TEST_F(SettingsTest, BadValuesKeepTheirDefaultsWithAMessage) {
  struct Case {
    const char* file;
    const char* message;
  };
  // A production address needs https and a closing slash, and the unlock sequence may hold only h
  // and s and must not be empty. Wrong JSON types are refused one by one, while text that is no
  // object or does not parse drops the whole file.
  const Case cases[] = {
      {R"({"productionServerUrl": "http://insecure.example.org/"})", "productionServerUrl"},
      {R"({"productionServerUrl": "https://no-slash.example.org"})", "productionServerUrl"},
      {R"({"localServerUrl": 8080})", "localServerUrl"},
      {R"({"useLocalServer": "yes"})", "useLocalServer"},
      {R"({"testMenuUnlockSequence": "hsx"})", "testMenuUnlockSequence"},
      {R"({"testMenuUnlockSequence": ""})", "testMenuUnlockSequence"},
      {R"({"caFile": 3})", "caFile"},
      {R"(["not", "an", "object"])", "using the default settings"},
      {R"({"useLocalServer": tru)", "using the default settings"},
  };
  for (const Case& c : cases) {
    // Several cases expect the same message, so an earlier one must not be left in the capture to
    // satisfy this check.
    engine::Debug::ClearCapture();
    WriteSettings(c.file);
    const Settings& s = Settings::Get();
    EXPECT_TRUE(Logged(engine::LogLevel::Message, c.message)) << c.file;
    // All values are checked in each case, as a refused value must not disturb the others.
    EXPECT_EQ(s.productionServerUrl, "") << c.file;
    EXPECT_EQ(s.localServerUrl, Settings::kDefaultLocalServerUrl) << c.file;
    EXPECT_FALSE(s.useLocalServer) << c.file;
    EXPECT_EQ(s.testMenuUnlockSequence, Settings::kDefaultTestMenuUnlockSequence) << c.file;
    EXPECT_EQ(s.caFile, "") << c.file;
  }
}

}  // namespace
}  // namespace plateful::testing
