#pragma once
// The Swedish display name of every food, from the data asset FoodDatas/food_names_sv.json
// (food key → name) beside the food data. Name the food asks it for foods that its own fixed
// table of Swedish names does not cover, so that a Swedish child never reads an English name.

#include <optional>
#include <string>
#include <string_view>

namespace plateful {

class SwedishFoodNames {
 public:
  static constexpr std::string_view assetPath = "FoodDatas/food_names_sv";
  // The food's Swedish name, trimmed; none when the asset has no non-blank name for it or cannot
  // be read (which the debug log then says once).
  static std::optional<std::string> Find(std::string_view foodKey);
};

}  // namespace plateful
