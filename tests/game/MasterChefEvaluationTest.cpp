// The nutrition rules of the master chef as tables of cases: per-meal and whole-day ranges at
// their bounds, whole-number shares, the groups without a rule in the divisor, and the names and
// field order the composition record carries; and that the food data lets every rule be kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "game/core/GameControl.h"
#include "game/food/FoodItemData.h"
#include "game/minigames/masterchef/MCResultSet.h"
#include "game/minigames/masterchef/MasterChef.h"

namespace plateful::testing {
namespace {

using V = MCResultItem::Verdict;
using G = FoodGroup;

// n foods of one group.
std::vector<G> N(int n, G g) { return std::vector<G>(static_cast<std::size_t>(n), g); }
// The left list is taken by value and extended, so both operands stay as they were and a chain
// such as N(2, C) + N(1, P) + N(2, F) yields one list of five foods.
std::vector<G> operator+(std::vector<G> a, const std::vector<G>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row: the foods eaten and what MCResultSet must make of them. Rows are filled by position, so
// the order of the fields is part of the table; swapping two of the ints or two of the verdicts
// would still compile.
struct Case {
  const char* what;
  std::vector<G> foods;
  // Picks the set of bands: a 40 % vitamin share is Ok in a meal, while 47 % is still Low for a
  // day.
  bool perDay;
  // Carbs, VitaminsFibres, Protein, LowNutritionFoods: share (count for the last) and verdict.
  int carbs, vitamins, protein, lowCnt;
  V carbsV, vitaminsV, proteinV, lowV;
};

TEST(MasterChefEvaluation, RangesAtTheirBoundsAndWholeNumberShares) {
  const G C = G::Carbs, P = G::Protein, F = G::VitaminsFibres, L = G::LowNutritionFoods;
  // Shares are cnt * 100 / all foods, cut to a whole number before they are judged. So 4 of 13
  // (30.77 %) counts as 30 and stays in the day's carb band, where rounding would give 31 and
  // High. Rows come in pairs on either side of a bound, such as 34 and 35 % vitamins; if a bound
  // moves, both rows of its pair need another look.
  const std::vector<Case> cases{
      {"empty meal: nothing divided, only the count rule kept", {}, false, 0, 0, 0, 0, V::Low, V::Low, V::Low, V::Ok},
      {"empty day", {}, true, 0, 0, 0, 0, V::Low, V::Low, V::Low, V::Ok},
      {"one carb among seven is 14 %: low for a meal", N(1, C) + N(1, P) + N(5, F), false, 14, 71, 14, 0, V::Low, V::Ok,
       V::Low, V::Ok},
      {"one carb among six is 16 %: enough for a meal", N(1, C) + N(1, P) + N(4, F), false, 16, 66, 16, 0, V::Ok, V::Ok,
       V::Ok, V::Ok},
      {"40 % is the top of a meal's band", N(2, C) + N(1, P) + N(2, F), false, 40, 40, 20, 0, V::Ok, V::Ok, V::Ok,
       V::Ok},
      {"7 of 17 is 41 %: too much", N(7, C) + N(3, P) + N(7, F), false, 41, 41, 17, 0, V::High, V::Ok, V::Ok, V::Ok},
      {"35 % vitamins is the bottom of a meal's band", N(7, F) + N(7, C) + N(6, P), false, 35, 35, 30, 0, V::Ok, V::Ok,
       V::Ok, V::Ok},
      {"34 % vitamins is low", N(11, F) + N(11, C) + N(10, P), false, 34, 34, 31, 0, V::Ok, V::Low, V::Ok, V::Ok},
      {"one sometimes-food is fine in a meal", N(1, C) + N(1, P) + N(2, F) + N(1, L), false, 20, 40, 20, 1, V::Ok,
       V::Ok, V::Ok, V::Ok},
      {"two are too many in a meal", N(2, C) + N(2, P) + N(4, F) + N(2, L), false, 20, 40, 20, 2, V::Ok, V::Ok, V::Ok,
       V::High},
      {"two are fine in a day", N(2, C) + N(2, P) + N(5, F) + N(2, L), true, 18, 45, 18, 2, V::Low, V::Low, V::Low,
       V::Ok},
      {"three are too many in a day", N(3, C) + N(3, P) + N(8, F) + N(3, L), true, 17, 47, 17, 3, V::Low, V::Low,
       V::Low, V::High},
      {"a day at the bottom of every band", N(2, C) + N(2, P) + N(5, F) + N(1, L), true, 20, 50, 20, 1, V::Ok, V::Ok,
       V::Ok, V::Ok},
      {"a day at the top of the carb band: 30 %", N(3, C) + N(2, P) + N(5, F), true, 30, 50, 20, 0, V::Ok, V::Ok, V::Ok,
       V::Ok},
      {"4 of 13 carbs is 30 % after truncation: still in the day's band", N(4, C) + N(2, P) + N(7, F), true, 30, 53, 15,
       0, V::Ok, V::Ok, V::Low, V::Ok},
      {"5 of 16 is 31 %: too much for a day", N(5, C) + N(3, P) + N(8, F), true, 31, 50, 18, 0, V::High, V::Ok, V::Low,
       V::Ok},
      {"foods without a rule count in the divisor", N(1, C) + N(1, P) + N(2, F) + N(1, G::Calcium) + N(1, G::Fats),
       false, 16, 33, 16, 0, V::Ok, V::Low, V::Ok, V::Ok},
  };
  for (const Case& c : cases) {
    // Every row runs through the same expectations, so a failure needs the row's description to be
    // traceable.
    SCOPED_TRACE(c.what);
    const MCResultSet set(c.foods, c.perDay);
    // One entry for each group, present or not, at the index of its enum value. The composition
    // record is read by that index too, so an entry left out or moved would shift the ones after
    // it.
    ASSERT_EQ(set.resultItems.size(), 8u);
    for (std::size_t i = 0; i < set.resultItems.size(); ++i) {
      EXPECT_EQ(set.resultItems[i].foodGroup, static_cast<G>(i)) << "ascending group order";
    }
    EXPECT_EQ(set.Find(C)->percent, c.carbs);
    EXPECT_EQ(set.Find(F)->percent, c.vitamins);
    EXPECT_EQ(set.Find(P)->percent, c.protein);
    // This group is judged by its count, not its share: 2 of 10 foods is High in a meal, 2 of 11
    // is Ok in a day.
    EXPECT_EQ(set.Find(L)->cnt, c.lowCnt);
    EXPECT_EQ(set.Find(C)->GetVerdict(), c.carbsV);
    EXPECT_EQ(set.Find(F)->GetVerdict(), c.vitaminsV);
    EXPECT_EQ(set.Find(P)->GetVerdict(), c.proteinV);
    EXPECT_EQ(set.Find(L)->GetVerdict(), c.lowV);
    // These groups keep an entry and weigh in the divisor but are never judged. With one Calcium
    // and one Fats food, 2 vitamins of 6 make 33 % and Low; without the two they would be 2 of 4,
    // 50 % and Ok.
    for (G none : {G::None, G::Calcium, G::Fats, G::Trash}) EXPECT_FALSE(set.Find(none)->hasVerdict());
  }
}

TEST(MasterChefEvaluation, LoggedFormNamesGroupsAndVerdictsInFieldOrder) {
  MCResultSet set(std::vector<G>{G::Carbs, G::LowNutritionFoods, G::LowNutritionFoods}, false);
  EXPECT_EQ(set.resultItems[1].foodGroupStr, "") << "empty until filled";
  // Fills the two string fields from the group and the verdict. It has to run before the set is
  // written, or the record would carry empty names.
  set.AssignLoggableVars();
  const std::string json = engine::Json::Write(set);
  // rfind with position 0 can match only at the very start, so this checks a prefix: the record
  // opens with the None entry, its fields in this order.
  EXPECT_EQ(json.rfind(R"({"resultItems":[{"cnt":0,"percent":0,"foodGroupStr":"None","verdictStr":"None"},)", 0), 0u)
      << json;
  EXPECT_NE(json.find(R"({"cnt":1,"percent":33,"foodGroupStr":"Carbs","verdictStr":"Ok"})"), std::string::npos);
  EXPECT_NE(json.find(R"({"cnt":0,"percent":0,"foodGroupStr":"VitaminsFibres","verdictStr":"Low"})"),
            std::string::npos);
  // 2 of 3 is 66.7 %, cut to 66; the verdict is High because two exceed the one allowed in a meal.
  EXPECT_NE(json.find(R"({"cnt":2,"percent":66,"foodGroupStr":"LowNutritionFoods","verdictStr":"High"})"),
            std::string::npos);
  EXPECT_EQ(json.find("perDay"), std::string::npos) << "only the four fields are written";
}

// The shelf shows 22 of the game's foods, those the child has seen least: every group with a rule
// must be among any 22, or a meal could not keep its rules. Changing the food data can break this.
TEST(MasterChefEvaluation, AnyShelfOfTheGamesFoodsHoldsEveryGroupWithARule) {
  FoodItemData::LoadInstances(FoodItemData::DefaultDataFile());
  std::map<G, int> perGroup;
  int total = 0;
  for (const auto& fid : FoodItemData::GetInstances()) {
    if (!fid || !fid->IsInMiniGame("MasterChef")) continue;
    const auto& groups = MasterChef::foodGroups();
    // Only foods of the game's own groups count towards the total, since the argument below is
    // about the pool a shelf is drawn from.
    if (std::find(groups.begin(), groups.end(), fid->foodGroup) == groups.end()) continue;
    ++perGroup[fid->foodGroup];
    ++total;
  }
  const int shelf = GameControl::GetNumberOfFoodItemsPerSession("MasterChef");
  // Also keeps total - shelf from going negative, so a group with no food at all, which the map
  // reads as 0, is sure to fail below.
  ASSERT_GE(total, shelf);
  for (G group : MasterChef::foodGroups()) {
    // A shelf can lack a group only if the other groups have enough foods to fill it alone. With
    // 30 foods and a shelf of 22, a group needs at least 9: the other 21 then leave one place
    // over, while with 8 the other 22 would fill the shelf.
    EXPECT_GT(perGroup[group], total - shelf) << FoodGroupMemberName(group) << ": a shelf could lack it";
  }
}

}  // namespace
}  // namespace plateful::testing
