#pragma once
// A picture of every activity picture: each card picture in both art sets on its set's card
// background, as the game shows it, with its name under it, then the clocks; for a person to
// check that every drawing reads as its activity.

#include <filesystem>

#include "tools/assets/Diagnostics.h"

namespace assets {

struct ActivitySheetOptions {
  std::filesystem::path drawings;   // the drawings, which say which pictures there are
  std::filesystem::path resources;  // resource root written by ActivityArtBuilder
  std::filesystem::path font;       // label typeface
  std::filesystem::path out;        // PNG to write
  int tile = 160;
  int columns = 4;
};

class ActivitySheet {
 public:
  // True when the sheet was written. A picture that is missing leaves a red tile.
  static bool Build(const ActivitySheetOptions& options, Diagnostics& diag);
};

}  // namespace assets
