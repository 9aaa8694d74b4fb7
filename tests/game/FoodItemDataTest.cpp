// The food records, the group lists and the mini-game test of a food.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Json.h"
#include "game/food/FoodDatabase.h"
#include "game/food/FoodGroup.h"
#include "game/food/FoodItemData.h"
#include "game/food/FoodSpriteInfo.h"

namespace plateful::testing {
namespace {

// Stands in for a mini-game: only its class name matters.
class QuizStub : public engine::Component {
  PLATEFUL_COMPONENT(QuizStub, engine::Component)
};

TEST(FoodItemDataTest, MiniGameNamesMatchExactlyIncludingCase) {
  FoodItemData food;
  // The first entry differs from the class name asked for only in case, and "FoodSort" below is
  // just the beginning of a listed name: neither may match.
  food.inMiniGames = {"sugarrush", "FoodSorter", "QuizStub"};
  EXPECT_FALSE(food.IsInMiniGame("SugarRush"));
  EXPECT_TRUE(food.IsInMiniGame("FoodSorter"));
  EXPECT_FALSE(food.IsInMiniGame("FoodSort"));
  // Given a component, the test goes by its class name, with the same exact comparison as for a
  // string.
  EXPECT_TRUE(food.IsInMiniGame(QuizStub()));
  food.inMiniGames = {"quizstub"};
  EXPECT_FALSE(food.IsInMiniGame(QuizStub()));
}

TEST(FoodItemDataTest, NewRecordsHaveTheirDefaults) {
  // The default is -1 and not 0, so a nutrient without figures can be told from one whose content
  // is really 0.
  const NutritionValue nutrient;
  EXPECT_EQ(nutrient.fractionOfWeight, -1.0f);
  EXPECT_EQ(nutrient.contentGrams, -1.0f);

  const FoodItemData food;
  EXPECT_EQ(food.depictedWeight, 100.0f);
  EXPECT_TRUE(food.inMiniGames.empty());
  EXPECT_TRUE(food.sfxPickup.empty());
  EXPECT_EQ(food.foodGroup, FoodGroup::None);
  EXPECT_EQ(food.sugar.fractionOfWeight, -1.0f);
  EXPECT_EQ(food.kcalPer100g, 0.0f);
  EXPECT_FALSE(food.scaleDown);

  const FoodSpriteInfo sprite;
  // The table has its full 101 entries, indexes 0 to 100, from the start, so a lookup in that
  // range is valid even before it is filled.
  EXPECT_EQ(sprite.verticalFillPercentageLookup, std::vector<float>(101, 0.0f));
  EXPECT_FALSE(sprite.hasProperSprite);
}

TEST(FoodItemDataTest, RecordIsWrittenInFieldOrderWithTheGroupAsItsInteger) {
  FoodItemData food;
  food.prettyName = "Egg";
  food.foodGroup = FoodGroup::Protein;
  food.inMiniGames = {"MasterChef"};
  food.sugar.name = "Sugar";
  food.sugar.fractionOfWeight = 0.011f;
  // Fields left at their defaults are written too, and whole floats appear without decimals (100,
  // -1). Protein becomes 3, so reordering the enum would change the meaning of written records.
  EXPECT_EQ(engine::Json::Write(food),
            R"({"prettyName":"Egg","foodGroup":3,"depictedWeight":100,"inMiniGames":["MasterChef"],)"
            R"("sugar":{"name":"Sugar","fractionOfWeight":0.011,"contentGrams":-1},)"
            R"("fat":{"name":"","fractionOfWeight":-1,"contentGrams":-1},)"
            R"("salt":{"name":"","fractionOfWeight":-1,"contentGrams":-1},)"
            R"("kcalPer100g":0,"scaleDown":false,"sfxPickup":""})");
}

TEST(FoodDatabaseTest, GroupListsInDeclarationOrder) {
  using G = FoodGroup;
  EXPECT_EQ(FoodDatabase::GetAllFoodGroups(), (std::vector<G>{G::None, G::Carbs, G::VitaminsFibres, G::Protein,
                                                              G::Calcium, G::Fats, G::LowNutritionFoods, G::Trash}));
  // The proper groups are the full list without its two ends, None and Trash.
  EXPECT_EQ(FoodDatabase::GetProperFoodGroups(),
            (std::vector<G>{G::Carbs, G::VitaminsFibres, G::Protein, G::Calcium, G::Fats, G::LowNutritionFoods}));
}

TEST(FoodGroupTest, NamesMapBothWaysAndOnlyExactly) {
  // Walking the full list means a newly listed group is covered here without a change to the test.
  for (const FoodGroup group : FoodDatabase::GetAllFoodGroups()) {
    EXPECT_EQ(FoodGroupFromName(FoodGroupMemberName(group)), group) << FoodGroupMemberName(group);
  }
  EXPECT_EQ(FoodGroupMemberName(FoodGroup::VitaminsFibres), "VitaminsFibres");
  // Trash is the last member, so 8 below is the first value outside the enum. An unknown value
  // gives "?", while an unknown name gives no value at all.
  EXPECT_EQ(static_cast<int32_t>(FoodGroup::Trash), 7);
  EXPECT_EQ(FoodGroupFromName("carbs"), std::nullopt);
  EXPECT_EQ(FoodGroupFromName(""), std::nullopt);
  EXPECT_EQ(FoodGroupMemberName(static_cast<FoodGroup>(8)), "?");
}

}  // namespace
}  // namespace plateful::testing
