#pragma once
// Finds what would keep a child from telling foods apart by their pictures in a built resource
// folder: a food without its picture in a set, two foods with the same picture in one set, and a
// food whose picture is the same in both sets. Pictures are compared by their decoded pixels, so
// a file written twice from one source counts as the same picture.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assets/food/FoodList.h"

namespace assets {

class FoodPictureCheck {
 public:
  // One readable line per problem, in the order of `foods`; empty when every picture is its own.
  static std::vector<std::string> Problems(const std::filesystem::path& resources, const std::vector<FoodEntry>& foods);
};

}  // namespace assets
