#pragma once
// Rasterises SVG files (the second art set, the default food picture, interface art) into square
// pictures with a transparent background.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/assets/Diagnostics.h"
#include "tools/assets/image/Image.h"

namespace assets {

class SvgRasterizer {
 public:
  // The document scaled to fit a size × size square, keeping its aspect ratio, centred.
  // Nothing, with an error in `diag`, when the file is missing or is not a usable SVG.
  static std::optional<Image> Render(const std::filesystem::path& svgPath, int size, Diagnostics& diag);
  // The same, leaving the reason of a failure in `error` for callers that decide its weight.
  static std::optional<Image> Render(const std::filesystem::path& svgPath, int size, std::string& error);
};

}  // namespace assets
