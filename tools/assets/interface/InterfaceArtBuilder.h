#pragma once
// Rasterises every picture of the interface manifest in both art sets into the resource folder
// and writes the nine-slice borders beside them for the engine.

#include <filesystem>
#include <string>

#include "tools/assets/Diagnostics.h"
#include "tools/assets/interface/InterfaceManifest.h"

namespace assets {

struct InterfaceArtOptions {
  std::filesystem::path manifest;   // the list of pictures
  std::filesystem::path art;        // holds <Folder>/<Alt>/<Name>.svg; empty: the manifest's folder
  std::filesystem::path resources;  // resource root the game loads from
};

class InterfaceArtBuilder {
 public:
  // True when every picture of both sets was written. A missing or broken SVG is an error (a
  // template would show nothing); a drawing whose proportions differ from its manifest size, or
  // that comes out fully transparent, is a warning.
  static bool Build(const InterfaceArtOptions& options, Diagnostics& diag);

  static std::filesystem::path SvgPath(const std::filesystem::path& art, const std::string& set,
                                       const InterfaceImage& image);
  // Resources/Graphics/Interface/<folder>/<Alt>/<Name>.png; `folder` is one of image.Folders().
  static std::filesystem::path PngPath(const std::filesystem::path& resources, const std::string& set,
                                       const std::string& folder, const InterfaceImage& image);
  // Resources/Graphics/Interface/slices.json: resource path without extension → its borders.
  static std::filesystem::path SlicesPath(const std::filesystem::path& resources);
};

}  // namespace assets
