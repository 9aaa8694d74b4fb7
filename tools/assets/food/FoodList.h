#pragma once
// The few fields of the food data that the pictures are made from.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/assets/Diagnostics.h"
#include "tools/assets/emoji/EmojiSequence.h"

namespace assets {

struct FoodEntry {
  std::string name;  // the food's key; also its picture's file name
  std::string prettyName;
  std::string foodGroup;
  std::optional<EmojiSequence> emoji;  // none when the food has no fitting picture
};

class FoodList {
 public:
  // Reads the "foods" array of the food data. Each problem is reported as a warning: a food whose
  // key could not serve as a file name (anything but letters, digits, "_" and "-") or repeats an
  // earlier key is left out; a malformed emoji text leaves the food without a picture. A file
  // that is not the food data is an error and gives nothing.
  static std::optional<std::vector<FoodEntry>> Read(const std::filesystem::path& path, Diagnostics& diag);

  static bool IsSafeKey(const std::string& key);
};

}  // namespace assets
