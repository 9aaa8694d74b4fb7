// Name the food in the game's real scene: the Swedish names, the labels of each item and their
// "dropZoneTexts" record and replay, the number of foods it covers, which foods it takes, a play
// from the menu to its end, the unlock of the next game when a food has no template, and
// screenshots for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/food/FoodItemData.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/namethefood/NameTheFood.h"
#include "game/screens/MenuMiniGame.h"
#include "game/state/GameState.h"
#include "game/state/MiniGameStats.h"
#include "game/templates/NameTheFoodTemplate.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/SortGameTestSupport.h"
#include "tests/game/SpeechTestSupport.h"

namespace plateful::testing {
namespace {

NameTheFood* Template() {
  for (ScreenBase* screen : ScreenPrefabManager::screens())
    if (auto* game = dynamic_cast<NameTheFood*>(screen)) return game;
  return nullptr;
}

std::string LabelOf(const STFDropZone& zone) {
  auto* text = zone.GetComponentInChildren<engine::Text>(true);
  return text ? text->text() : "<no label>";
}

GameHarnessOptions InLanguage(LanguageCode lang) { return SceneIn(lang); }

TEST(NameTheFoodTest, SwedishNamesFromTheTableTrimmedOtherwiseTheDisplayName) {
  struct Case {
    const char* why;
    LanguageCode lang;
    const char* food;
    const char* prettyName;
    const char* expected;
  } cases[] = {
      {"a pair of the table", LanguageCode::SV, "Banana", "Banana", "Banan"},
      {"a pair with surrounding spaces, trimmed", LanguageCode::SV, "Spaced", "Spaced food", "Med mellanrum"},
      {"a blank pair", LanguageCode::SV, "Blank", "Blank food", "Blank food"},
      {"a blank pair, then a real one", LanguageCode::SV, "Twice", "Twice food", "Andra"},
      {"no pair and no Swedish name in the food data", LanguageCode::SV, "Unpaired", "Unpaired food", "Unpaired food"},
      {"no pair, the food data's Swedish name", LanguageCode::SV, "Bell_Pepper", "Bell pepper", "Paprika"},
      {"English", LanguageCode::EN, "Banana", "Banana", "Banana"},
  };
  for (const Case& c : cases) {
    GameHarness g(InLanguage(c.lang));
    NameTheFood game;
    game.swedishNames.emplace_back("Spaced", " \tMed mellanrum \u00a0");
    game.swedishNames.emplace_back("Blank", "   ");
    game.swedishNames.emplace_back("Twice", "");
    game.swedishNames.emplace_back("Twice", "Andra");
    FoodItemData fid;
    fid.SetName(c.food);
    fid.prettyName = c.prettyName;
    EXPECT_EQ(game.GetSwedishNameIfApplicable(fid), c.expected) << c.why;
  }
}

TEST(NameTheFoodTest, TheTableHas69PairsAndNamesTheLongestFood) {
  const auto names = NameTheFood::DefaultSwedishNames();
  ASSERT_EQ(names.size(), 69u);
  EXPECT_EQ(names.front(), (std::pair<std::string, std::string>{"Spirits", "Sprit"}));
  EXPECT_EQ(names[41], (std::pair<std::string, std::string>{"Chowmein_Veg", "Vegetarisk nudelgryta"}));
  EXPECT_EQ(names.back(), (std::pair<std::string, std::string>{"Juice", "Juice"}));
}

TEST(NameTheFoodTest, TakesTheFoodsThatListItAndAnotherGame) {
  struct Case {
    std::vector<std::string> games;
    bool handled;
  } cases[] = {
      {{}, false},
      {{"NameTheFood"}, false},
      {{"NameTheFood", "NameTheFood"}, false},
      {{"NameTheFood", "FoodSorter"}, true},
      {{"SugarRush", "NameTheFood"}, true},
      // Used by other games but not chosen for naming.
      {{"SugarRush"}, false},
      {{"FoodSorter", "FatBuster"}, false},
  };
  NameTheFood game;
  for (const Case& c : cases) {
    FoodItemData fid;
    fid.inMiniGames = c.games;
    EXPECT_EQ(game.HandlesFoodItemData(fid), c.handled) << ::testing::PrintToString(c.games);
  }
}

TEST(NameTheFoodTest, TheTemplateHasNamedLabelsAndTheFoodsOfTheOtherGames) {
  GameHarness g;
  NameTheFood* t = Template();
  ASSERT_NE(t, nullptr);
  const std::vector<STFDropZone*> zones = t->GetComponentsInChildren<STFDropZone>(true);
  ASSERT_EQ(zones.size(), static_cast<std::size_t>(NameTheFoodTemplate::kLabelCount));
  for (std::size_t i = 0; i < zones.size(); ++i) {
    EXPECT_EQ(zones[i]->gameObject()->name(), "Option" + std::to_string(i));
    EXPECT_EQ(LabelOf(*zones[i]), "Option" + std::to_string(i));
  }
  std::set<std::string> expected;
  for (const auto& fid : FoodItemData::GetInstances())
    if (t->HandlesFoodItemData(*fid)) expected.insert(fid->name());
  std::set<std::string> items;
  for (FoodItem* fi : t->foodItemContainer->GetComponentsInChildren<FoodItem>(true))
    items.insert(fi->gameObject()->name());
  EXPECT_FALSE(items.empty());
  EXPECT_EQ(items, expected);
}

// The count is cached by the first call that finds items; the game state has it from the
// template building.
TEST(NameTheFoodTest, FoodItemCntKeepsItsFirstValueAndAgreesWithTheGameState) {
  GameHarness g;
  NameTheFood* t = Template();
  ASSERT_NE(t, nullptr);
  engine::GameObject* container = t->foodItemContainer->gameObject();
  const int first = NameTheFood::foodItemCnt();
  EXPECT_EQ(first, container->childCount());
  EXPECT_GT(first, 0);
  engine::Object::DestroyImmediate(container->GetChild(0));
  EXPECT_EQ(NameTheFood::foodItemCnt(), first) << "the first value stays";
  EXPECT_EQ(GameState::nameTheFoodItemCnt(), std::optional<int>(first));
}

// The labels of five items in a row, each checked against the screen's "dropZoneTexts" record.
TEST(NameTheFoodTest, EachItemHasItsNameOnExactlyOneLabelAmongOtherFoods) {
  GameHarness g(InLanguage(LanguageCode::SV));
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  NameTheFood* game = OpenSortGame<NameTheFood>(g, "NameTheFood");
  ASSERT_NE(game, nullptr);
  std::vector<std::string> expectedTexts;
  for (int item = 0; item < 5; ++item) {
    FoodItem* shown = ShownItem(*game);
    ASSERT_NE(shown, nullptr);
    std::set<std::string> names;
    int right = 0;
    std::string text;
    for (STFDropZone* zone : game->FindDropZones()) {
      const std::string& name = zone->gameObject()->name();
      names.insert(name);
      right += name == shown->gameObject()->name();
      std::shared_ptr<const FoodItemData> food = FoodItemData::Find(name);
      ASSERT_NE(food, nullptr) << name;
      EXPECT_EQ(LabelOf(*zone), game->GetSwedishNameIfApplicable(*food));
      text += LabelOf(*zone) + "|";
    }
    EXPECT_EQ(names.size(), game->FindDropZones().size()) << "no food on two labels";
    EXPECT_EQ(right, 1) << "one label names the item";
    expectedTexts.push_back(text);
    STFDropZone* zone = game->GetCorrectDropZone(*shown);
    ASSERT_NE(zone, nullptr);
    DragOnto(g, *shown, *zone);
    g.h().Step(45);
    EXPECT_NEAR(shown->transform().position().x, SortTheFood::kOffScreen.x, 0.01f) << "the hit item leaves";
    EXPECT_NEAR(shown->transform().position().y, SortTheFood::kOffScreen.y, 0.01f) << "the hit item leaves";
  }
  game->Close();
  g.h().Step(2);
  std::vector<std::string> logged;
  for (const auto& [event, data] : ScreenEvents(g, "NameTheFood", "close"))
    if (event == NameTheFood::evtDropZoneTexts) logged.push_back(data);
  ASSERT_GE(logged.size(), expectedTexts.size());
  logged.resize(expectedTexts.size());
  EXPECT_EQ(logged, expectedTexts);
}

TEST(NameTheFoodTest, ATapOnALabelReadsItsNameAndIsNoAnswer) {
  GameHarness g(InLanguage(LanguageCode::SV));
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  NameTheFood* game = OpenSortGame<NameTheFood>(g, "NameTheFood");
  ASSERT_NE(game, nullptr);
  StepUntilQuiet(g.h());  // the start text
  g.h().audio().ClearEvents();
  FoodItem* shown = ShownItem(*game);
  ASSERT_NE(shown, nullptr);
  STFDropZone* label = game->FindDropZones().at(1);
  engine::GameObject* name = label->GetComponentInChildren<engine::Text>(true)->gameObject();
  g.h().TapAt(g.h().ScreenPointOf(name));
  StepUntilQuiet(g.h());
  EXPECT_EQ(g.h().audio().PlayedClips("PlayerVoice"), std::vector<std::string>{"speech-sv: " + LabelOf(*label)});
  EXPECT_EQ(ShownItem(*game), shown) << "the item waits for its drop";
  game->Close();
  g.h().Step(2);
  for (const auto& [event, data] : ScreenEvents(g, "NameTheFood", "close")) {
    EXPECT_NE(event, "onHit");
    EXPECT_NE(event, "onMiss");
  }
}

TEST(NameTheFoodTest, AReplayedDropZoneTextsSetsTheLabelsOnly) {
  GameHarness g;
  NameTheFood* game = OpenSortGame<NameTheFood>(g, "NameTheFood");
  ASSERT_NE(game, nullptr);
  const std::vector<STFDropZone*> zones = game->FindDropZones();
  ASSERT_EQ(zones.size(), 4u);
  std::vector<std::string> namesBefore;
  for (STFDropZone* zone : zones) namesBefore.push_back(zone->gameObject()->name());

  const struct {
    const char* data;
    std::vector<std::string> labels;
  } cases[] = {
      {"Äpple|Banan|Ost|Fisk|", {"Äpple", "Banan", "Ost", "Fisk"}},
      {"a||c|", {"a", "", "c", ""}},  // the piece after the last "|" is the fourth
      {"x|y", {"x", "y", "c", ""}},   // fewer pieces: the other labels stay
  };
  for (const auto& c : cases) {
    const ScreenBase::LogEvent e(NameTheFood::evtDropZoneTexts, "NameTheFood", c.data);
    EXPECT_TRUE(game->HandlePlaybackEvent(e)) << c.data;
    std::vector<std::string> labels;
    for (STFDropZone* zone : zones) labels.push_back(LabelOf(*zone));
    EXPECT_EQ(labels, c.labels) << c.data;
  }
  std::vector<std::string> namesAfter;
  for (STFDropZone* zone : zones) namesAfter.push_back(zone->gameObject()->name());
  EXPECT_EQ(namesAfter, namesBefore) << "the zones keep their names";
}

TEST(NameTheFoodPlayTest, AShortGameFromTheMenuToItsEnd) {
  GameHarness g;
  TestManager::shortGames = true;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_TRUE(g.h().Tap("NameTheFood"));  // the first game is open from the start
  g.h().Step(2);
  auto* game = dynamic_cast<NameTheFood*>(g.top());
  ASSERT_NE(game, nullptr);
  std::set<std::string> shown;
  bool missedOnce = false;
  for (int n = 0; n < 6; ++n) {  // five items in a short game, one of them twice
    FoodItem* item = ShownItem(*game);
    ASSERT_NE(item, nullptr);
    shown.insert(item->gameObject()->name());
    STFDropZone* zone = game->GetCorrectDropZone(*item);
    ASSERT_NE(zone, nullptr);
    if (!missedOnce) {  // the first item once on a wrong label: it comes back later
      for (STFDropZone* other : game->FindDropZones())
        if (other != zone) zone = other;
      missedOnce = true;
      DragOnto(g, *item, *zone);
      g.h().Step(75);  // the fade-out, then the next item
      continue;
    }
    DragOnto(g, *item, *zone);
    g.h().Step(45);
  }
  EXPECT_EQ(shown.size(), 5u);
  std::vector<std::string> names;
  for (const auto& [event, data] : ScreenEvents(g, "NameTheFood", "result")) names.push_back(event);
  EXPECT_EQ(std::count(names.begin(), names.end(), "setCurItem"), 6) << "five items and the missed one again";
  EXPECT_EQ(std::count(names.begin(), names.end(), "onMiss"), 1);
  for (const char* end : {"done", "duration", "gameStats", "result"})
    EXPECT_NE(std::find(names.begin(), names.end(), end), names.end()) << end;
  // The result panel over the game; its home button leads back to the menu.
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_EQ(MiniGameStats::Get("NameTheFood").StarCnt(), 4) << "one of five items missed: accuracy 0.8";
}

// The unlock rule waits only for the foods the naming game could build. In a fixture resource
// folder the food data lists five foods for it, one of which the data reader leaves out (an
// unknown food group), so it has no template: after one play shows the four built items, with
// a star, the food sorter opens on the menu.
TEST(NameTheFoodPlayTest, AFoodWithoutATemplateDoesNotKeepTheNextGameLocked) {
  engine::testing::TempFolder fixture;
  const std::string game = R"("inMiniGames": ["NameTheFood", "FoodSorter"])";
  const std::string foods = R"({"foods": [
    {"name": "Apple", "prettyName": "Apple", "foodGroup": "VitaminsFibres", )" +
                            game + R"(},
    {"name": "Bread", "prettyName": "Bread", "foodGroup": "Carbs", )" +
                            game + R"(},
    {"name": "Mystery", "prettyName": "Mystery", "foodGroup": "Sweets", )" +
                            game + R"(},
    {"name": "Milk", "prettyName": "Milk", "foodGroup": "Calcium", )" +
                            game + R"(},
    {"name": "Fish", "prettyName": "Fish", "foodGroup": "Protein", )" +
                            game + R"(}
  ]})";
  ASSERT_TRUE(engine::Files::CreateFolders(fixture / "FoodDatas").ok());
  ASSERT_TRUE(engine::Files::WriteAllText(fixture / "FoodDatas/foods.json", foods).ok());
  GameHarnessOptions options;
  options.resourceRoot = fixture.path();
  GameHarness g(options);
  ASSERT_EQ(GameState::nameTheFoodItemCnt(), std::optional<int>(4));
  EXPECT_EQ(NameTheFood::foodItemCnt(), 4);

  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_FALSE(MiniGameStats::Get("FoodSorter").unlocked());
  ASSERT_TRUE(g.h().Tap("NameTheFood"));
  g.h().Step(2);
  auto* naming = dynamic_cast<NameTheFood*>(g.top());
  ASSERT_NE(naming, nullptr);
  std::vector<std::string> shown;
  for (int n = 0; n < 4; ++n) {
    FoodItem* item = ShownItem(*naming);
    ASSERT_NE(item, nullptr) << "item " << n;
    shown.push_back(item->gameObject()->name());
    STFDropZone* zone = naming->GetCorrectDropZone(*item);
    ASSERT_NE(zone, nullptr);
    DragOnto(g, *item, *zone);
    g.h().Step(45);
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Apple", "Bread", "Fish", "Milk"}));
  ASSERT_NO_FATAL_FAILURE(TapHomeOnResultPanel(g));
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_GT(MiniGameStats::Get("NameTheFood").StarCnt(), 0);
  EXPECT_TRUE(GameState::nameTheFoodIsCompleted());
  EXPECT_TRUE(MiniGameStats::Get("FoodSorter").unlocked());
  ASSERT_TRUE(g.h().Tap("FoodSorter"));
  g.h().Step(2);
  EXPECT_EQ(g.topName(), "FoodSorter") << "its menu button opens it";
}

// The start and an item held over its label, in both art sets and both languages, for a person
// to look at: build/test/namethefood_<AltX>_<EN|SV>_{start,drag}.png.
// The four names share one size: the template's while every name fits it, else the largest at
// which the longest fits, which every label then keeps.
TEST(NameTheFoodLabels, TheFourNamesShareTheSizeAtWhichTheLongestFits) {
  GameHarness g(SceneIn(LanguageCode::SV));
  auto* game = OpenForScreenshots<NameTheFood>(g, "NameTheFood");
  ASSERT_NE(game, nullptr);
  const std::vector<STFDropZone*> zones = game->FindDropZones();
  ASSERT_EQ(zones.size(), 4u);
  auto sizes = [&] {
    std::vector<float> out;
    for (STFDropZone* zone : zones) out.push_back(zone->GetComponentInChildren<engine::Text>(true)->fontSize);
    return out;
  };
  const struct {
    std::vector<const char*> names;
    bool shrinks;
  } cases[] = {
      {{"Ost", "Mjölk", "Äpple", "Fisk"}, false},
      {{"Vegetarisk nudelgryta", "Ost", "Kycklingdumpling", "Fisk"}, true},
      {{"Ost", "Mjölk", "Äpple", "Fisk"}, false},  // back to the full size after long names
  };
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < zones.size(); ++i) zones[i]->SetText(c.names[i]);
    game->FitZoneLabels(zones);
    const std::vector<float> s = sizes();
    EXPECT_EQ(std::count(s.begin(), s.end(), s[0]), 4) << c.names[0];
    EXPECT_EQ(s[0] < game->zoneLabelFontSize, c.shrinks) << c.names[0];
    for (STFDropZone* zone : zones) {
      const engine::Text* label = zone->GetComponentInChildren<engine::Text>(true);
      engine::TextSettings settings = label->Settings(1);
      EXPECT_TRUE(engine::TextLayout::Layout(engine::Resources::Fonts(), label->text(), settings,
                                             label->transform().rect().size())
                      .fits)
          << label->text();
    }
  }
}

TEST(NameTheFoodScreenshots, StartAndMidDragOverALabel) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      GameHarness g(SceneIn(lang, alt));
      NameTheFood* game = OpenForScreenshots<NameTheFood>(g, "NameTheFood");
      ASSERT_NE(game, nullptr);
      const std::string stem = ScreenshotStem("namethefood", alt, lang);
      ASSERT_TRUE(g.h().Screenshot(stem + "_start.png"));
      FoodItem* item = ShownItem(*game);
      ASSERT_NE(item, nullptr);
      STFDropZone* zone = game->GetCorrectDropZone(*item);
      ASSERT_NE(zone, nullptr);
      DragOnto(g, *item, *zone, false);
      g.h().Step();
      EXPECT_EQ(item->dropZone.get(), zone) << "held over its label";
      ASSERT_TRUE(g.h().Screenshot(stem + "_drag.png"));
      g.h().PointerUp(g.h().ScreenPointOf(zone->gameObject()));
      if (lang == LanguageCode::SV) {
        // The longest names of the table, as the labels would show them.
        const char* longNames[] = {"Vegetarisk nudelgryta", "Vegetarisk dumpling", "Kycklingdumpling", "Pommes frites"};
        g.h().Step(40);  // the pulse of the hit, then the next item
        for (std::size_t i = 0; i < game->FindDropZones().size(); ++i)
          game->FindDropZones()[i]->SetText(longNames[i % 4]);
        game->FitZoneLabels(game->FindDropZones());
        g.h().Step();
        ASSERT_TRUE(g.h().Screenshot(stem + "_longnames.png"));
      }
    }
  }
}

}  // namespace
}  // namespace plateful::testing
