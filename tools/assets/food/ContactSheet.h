#pragma once
// A picture of every food in both art sets side by side, with its key and food group under it,
// so that a person can check at a glance that each picture fits its food.

#include <filesystem>

#include "tools/assets/Diagnostics.h"

namespace assets {

struct ContactSheetOptions {
  std::filesystem::path data;       // the food data
  std::filesystem::path resources;  // resource root written by FoodPictureBuilder
  std::filesystem::path drawings;   // the food drawings, to mark drawn pictures (empty: no marks)
  std::filesystem::path font;       // label typeface
  std::filesystem::path out;        // PNG to write
  int thumbnail = 112;              // side of each picture on the sheet
  int columns = 6;
};

class ContactSheet {
 public:
  // True when the sheet was written. A food whose picture is missing is drawn with the default
  // picture and its key in red; pictures that two foods or both sets share are warnings.
  static bool Build(const ContactSheetOptions& options, Diagnostics& diag);
};

}  // namespace assets
