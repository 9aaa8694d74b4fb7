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
  // The document fitted into a width × height picture, keeping its aspect ratio, centred.
  static std::optional<Image> Render(const std::filesystem::path& svgPath, int width, int height, std::string& error);
  // Width over height of the document's viewBox (or of its size when it has none), so callers
  // can tell that a picture would be letterboxed in the size they ask for.
  static std::optional<double> Aspect(const std::filesystem::path& svgPath, std::string& error);
};

}  // namespace assets
