/*
 * Builds both group lists afresh on each call by counting through the enum's integer values, the
 * second being the first one filtered.
 */
#include "game/food/FoodDatabase.h"

namespace plateful {

std::vector<FoodGroup> FoodDatabase::GetAllFoodGroups() {
  std::vector<FoodGroup> groups;
  // Complete only while the enum's values run without gaps and Trash stays the largest.
  for (int32_t g = static_cast<int32_t>(FoodGroup::None); g <= static_cast<int32_t>(FoodGroup::Trash); ++g) {
    groups.push_back(static_cast<FoodGroup>(g));
  }
  return groups;
}

std::vector<FoodGroup> FoodDatabase::GetProperFoodGroups() {
  std::vector<FoodGroup> groups;
  for (const FoodGroup g : GetAllFoodGroups()) {
    if (g != FoodGroup::None && g != FoodGroup::Trash) groups.push_back(g);
  }
  return groups;
}

}  // namespace plateful
