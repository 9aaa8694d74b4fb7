// Loading the food data: the real file of the resource folder, and small files with faults.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/food/FoodDataFile.h"
#include "game/food/FoodItemData.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/FoodTestSupport.h"

namespace plateful::testing {
namespace {

// Loads food data through the parser and the global food list, then compares the foods and the
// logged errors with what the input should give. The built data is held against the authored JSON
// entry by entry. Hand-written text with one fault per entry shows which faults drop a food and
// which only cost it a field. Whole files that cannot be used must leave the list empty. Loading
// replaces the global list, so the fixture loads the default file again after each test.
std::vector<std::string> Keys(const FoodItemData::Instances& foods) {
  std::vector<std::string> keys;
  for (const auto& food : foods) keys.push_back(food->name());
  return keys;
}

class FoodDataFileTest : public ::testing::Test {
 protected:
  // Later tests and GetInstances users get the build's own foods again.
  void TearDown() override { FoodItemData::LoadInstances(FoodItemData::DefaultDataFile()); }
};

TEST_F(FoodDataFileTest, BuiltDataHoldsEveryAuthoredFoodWithItsGroupInFileOrder) {
  std::ifstream in(std::string(PLATEFUL_SOURCE_DIR) + "/assets/foods.json");
  std::stringstream text;
  text << in.rdbuf();
  // Read independently of the game's own loader, so a fault in that loader cannot hide in the
  // expected values.
  const auto authored = nlohmann::ordered_json::parse(text.str())["foods"];

  // The capture has to exist before the load whose errors it counts.
  LogCapture log;
  FoodItemData::LoadInstances(FoodItemData::DefaultDataFile());
  const auto foods = FoodItemData::GetInstances();
  EXPECT_EQ(log.ErrorCount(), 0u);
  // Must stop the test on a mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(foods.size(), authored.size());
  // Pins the size of the content; adding or removing a food means changing this number too.
  EXPECT_EQ(foods.size(), 101u);
  for (std::size_t i = 0; i < foods.size(); ++i) {
    const auto& expected = authored[i];
    const FoodItemData& food = *foods[i];
    SCOPED_TRACE(food.name());
    EXPECT_EQ(food.name(), expected["name"].get<std::string>());
    EXPECT_EQ(FoodGroupMemberName(food.foodGroup), expected["foodGroup"].get<std::string>());
    EXPECT_EQ(food.prettyName, expected["prettyName"].get<std::string>());
    EXPECT_EQ(food.inMiniGames, expected["inMiniGames"].get<std::vector<std::string>>());
    // The authored number is narrowed to float just as the food stores it, so exact equality is
    // right here.
    EXPECT_EQ(food.sugar.fractionOfWeight, expected["sugar"]["fractionOfWeight"].get<float>());
    EXPECT_EQ(food.salt.fractionOfWeight, expected["salt"]["fractionOfWeight"].get<float>());
    EXPECT_EQ(food.sfxPickup, expected["sfxPickup"].get<std::string>());
  }
  const auto banana = FoodItemData::Find("Banana");
  ASSERT_NE(banana, nullptr);
  EXPECT_EQ(banana->foodGroup, FoodGroup::VitaminsFibres);
  // Keys are case-sensitive.
  EXPECT_EQ(FoodItemData::Find("banana"), nullptr);
}

TEST_F(FoodDataFileTest, BadEntriesAreReportedAndLeftOutOrKeepTheirDefaults) {
  // Eleven entries, of which four survive. The positions matter: "Milk" is entry 5 and the one
  // without a key is entry 6, counted from 0, as the messages name them.
  const char* text = R"({"foods": [
    {"name": "Apple", "foodGroup": "VitaminsFibres", "inMiniGames": ["SugarRush"], "emoji": "1f34e"},
    {"name": "Stone", "foodGroup": "Minerals"},
    {"name": "Rice", "foodGroup": "carbs"},
    {"name": "Bread", "foodGroup": "Carbs", "depictedWeight": "heavy", "sugar": {"fractionOfWeight": 0.05},
     "inMiniGames": ["FoodSorter", 7]},
    {"name": "Apple", "foodGroup": "Trash"},
    "Milk",
    {"prettyName": "No key"},
    {"name": "../Escape", "foodGroup": "Carbs"},
    {"name": "Cheese", "foodGroup": 4},
    {"name": "Soup", "foodGroup": 12},
    {"name": "Pebble"}
  ]})";
  LogCapture log;
  const auto foods = FoodDataFile::Parse(text, "fixture.json");

  EXPECT_EQ(Keys(foods), (std::vector<std::string>{"Apple", "Bread", "Cheese", "Pebble"}));
  EXPECT_TRUE(log.Error("food \"Stone\": unknown food group \"Minerals\"; left out"));
  EXPECT_TRUE(log.Error("food \"Rice\": unknown food group \"carbs\""));
  EXPECT_TRUE(log.Error("food \"Apple\" appears twice"));
  EXPECT_TRUE(log.Error("food [5] is not an object"));
  EXPECT_TRUE(log.Error("food [6] has no \"name\" text"));
  EXPECT_TRUE(log.Error("food \"../Escape\": a key may hold only"));
  EXPECT_TRUE(log.Error("food \"Soup\": unknown food group 12"));
  EXPECT_TRUE(log.Error("food \"Bread\": \"depictedWeight\""));
  EXPECT_TRUE(log.Error("food \"Bread\": \"inMiniGames[1]\""));
  // The second argument of Parse serves to name the source in the messages.
  EXPECT_TRUE(log.Error("fixture.json"));

  const FoodItemData& apple = *foods[0];
  EXPECT_EQ(apple.foodGroup, FoodGroup::VitaminsFibres);  // the first of the two Apples
  EXPECT_TRUE(apple.IsInMiniGame("SugarRush"));
  const FoodItemData& bread = *foods[1];
  EXPECT_EQ(bread.foodGroup, FoodGroup::Carbs);
  // The text "heavy" is refused and the default of 100 stays, while the fields after it are still
  // read.
  EXPECT_EQ(bread.depictedWeight, 100.0f);
  EXPECT_EQ(bread.sugar.fractionOfWeight, 0.05f);
  // The 7 in the list is reported by its index, and the valid name beside it is kept.
  EXPECT_TRUE(bread.IsInMiniGame("FoodSorter"));
  // A group may also be given as a number: 4 is Calcium, while 12 is outside the range and drops
  // the food.
  EXPECT_EQ(foods[2]->foodGroup, FoodGroup::Calcium);
  // An entry without a group is kept and belongs to None.
  EXPECT_EQ(foods[3]->foodGroup, FoodGroup::None);
}

// Covers a file that is absent, one cut off in the middle and two with the wrong outer shape; each
// must log its own cause and the common closing message.
TEST_F(FoodDataFileTest, UnreadableFilesGiveNoFoodsAndAnError) {
  engine::testing::TempFolder temp;
  struct Case {
    const char* label;
    const char* content;  // null: no file at all
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing", nullptr, "cannot be read"},
      {"not JSON", "{\"foods\": [", "is not JSON"},
      {"no list", "{\"food\": []}", "has no \"foods\" array"},
      {"a bare list", "[{\"name\": \"Apple\"}]", "has no \"foods\" array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto file = temp / (std::string(c.label) + ".json");
    // With null content nothing is written, so the load meets a path without a file.
    if (c.content) {
      ASSERT_TRUE(engine::Files::WriteAllText(file, c.content));
    }
    LogCapture log;
    FoodItemData::LoadInstances(file);
    EXPECT_TRUE(FoodItemData::GetInstances().empty());
    // The bare list does contain an Apple, so this also shows that nothing is taken from a file of
    // the wrong shape.
    EXPECT_EQ(FoodItemData::Find("Apple"), nullptr);
    EXPECT_TRUE(log.Error(c.message));
    EXPECT_TRUE(log.Error("no foods are loaded"));
  }
}

}  // namespace
}  // namespace plateful::testing
