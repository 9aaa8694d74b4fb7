/*
 * Converts between groups and names through one table indexed by the group's integer value, so
 * both directions agree.
 */
#include "game/food/FoodGroup.h"

#include <array>

namespace plateful {

namespace {

// Must keep the enum's order and length: "Protein" sits at index 3 because FoodGroup::Protein is
// 3.
constexpr std::array<std::string_view, 8> kNames = {"None",    "Carbs", "VitaminsFibres",    "Protein",
                                                    "Calcium", "Fats",  "LowNutritionFoods", "Trash"};

}  // namespace

std::string_view FoodGroupMemberName(FoodGroup group) {
  const auto index = static_cast<int32_t>(group);
  if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return "?";
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<FoodGroup> FoodGroupFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<FoodGroup>(i);
  }
  return std::nullopt;
}

}  // namespace plateful
