#pragma once
// Writes the activity game's pictures into a resource folder:
//   Graphics/Activities/AltA/<Name>.png and AltB/<Name>.png   a card's picture in each art set
//   Graphics/Activities/clock_<minutes>.png                    the duration clocks, one set
// from the drawings folder: <drawings>/<Name>.svg serves both art sets unless the set has its own
// <drawings>/<AltA|AltB>/<Name>.svg (the card backgrounds differ by set); <drawings>/clock_*.svg
// are the clocks. Every picture keeps its drawing's proportions, its longer side `size` pixels.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assets/Diagnostics.h"

namespace assets {

struct ActivityArtOptions {
  std::filesystem::path drawings;   // folder of the drawings
  std::filesystem::path resources;  // resource root to write into
  int size = 256;
};

class ActivityArtBuilder {
 public:
  static constexpr const char* kActivitiesFolder = "Graphics/Activities";
  static constexpr const char* kClockPrefix = "clock_";

  // One picture to write: its name and, for a card picture, its art set (empty for a clock).
  struct Picture {
    std::string name;
    std::string set;
    std::filesystem::path drawing;
  };

  // Every picture the drawings give, card pictures by name then set, then the clocks. A folder
  // that cannot be read is an error and gives nothing.
  static std::vector<Picture> List(const std::filesystem::path& drawings, Diagnostics& diag);
  // True when every picture was written; a drawing that does not render is an error.
  static bool Build(const ActivityArtOptions& options, Diagnostics& diag);
  static std::filesystem::path PngPath(const std::filesystem::path& resources, const Picture& picture);
};

}  // namespace assets
