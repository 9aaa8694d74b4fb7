#pragma once
// The food groups of the sorting games, stored as their 32-bit integer. The data file writes a
// group by its name ("VitaminsFibres"); the helpers below map between the two.

#include <cstdint>
#include <optional>
#include <string_view>

namespace plateful {

enum class FoodGroup : int32_t {
  None = 0,
  Carbs = 1,
  VitaminsFibres = 2,
  Protein = 3,
  Calcium = 4,
  Fats = 5,
  LowNutritionFoods = 6,
  Trash = 7,
};

// The member's name, e.g. "Protein"; "?" for a value outside the enumeration.
std::string_view FoodGroupMemberName(FoodGroup group);
// The group of that exact (case-sensitive) name, or nothing.
std::optional<FoodGroup> FoodGroupFromName(std::string_view name);

}  // namespace plateful
