#pragma once
// A picture of every interface picture in both art sets side by side, on a checkerboard so that
// transparent parts show, with its id and size under it: for a person to judge the art as a whole.

#include <filesystem>

#include "tools/assets/Diagnostics.h"

namespace assets {

struct InterfaceSheetOptions {
  std::filesystem::path manifest;   // the list of pictures
  std::filesystem::path resources;  // resource root written by InterfaceArtBuilder
  std::filesystem::path font;       // label typeface
  std::filesystem::path out;        // PNG to write
  int tile = 220;                   // side of the square each picture is fitted into
  int columns = 5;
};

class InterfaceSheet {
 public:
  // True when the sheet was written. A picture that is missing leaves a red tile.
  static bool Build(const InterfaceSheetOptions& options, Diagnostics& diag);
};

}  // namespace assets
