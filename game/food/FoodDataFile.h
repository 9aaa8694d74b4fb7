#pragma once
// Reads the food data file: {"foods": [{"name": "Banana", "foodGroup": "VitaminsFibres", ...}]}.
// Each entry's members are those of FoodItemData, the group written by name; members the game
// does not use (e.g. the art pipeline's "emoji") are ignored.
//
// Bad data never stops the game: every problem goes to the debug log as an error naming the food,
// and the entry is left out (not an object, no usable key, a key seen before, an unknown group)
// or keeps the default of a member whose value has the wrong kind.

#include <filesystem>
#include <string_view>

#include "game/food/FoodItemData.h"

namespace plateful {

class FoodDataFile {
 public:
  // The foods of `file` in file order; empty (with an error) when it cannot be read.
  static FoodItemData::Instances Read(const std::filesystem::path& file);
  // The same for the file's text; `source` names it in messages.
  static FoodItemData::Instances Parse(std::string_view text, std::string_view source);

  // A key becomes a picture's file name, so it may hold only letters, digits, "_" and "-".
  static bool IsUsableKey(std::string_view key);
};

}  // namespace plateful
