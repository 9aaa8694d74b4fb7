#pragma once
// Reading and writing PNG files as straight-alpha RGBA.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/assets/image/Image.h"

namespace assets {

class PngFile {
 public:
  // Any PNG colour type is converted to RGBA. On failure returns nothing and sets `error`.
  static std::optional<Image> Read(const std::filesystem::path& path, std::string& error);
  // Creates missing parent folders and replaces an existing file.
  static bool Write(const std::filesystem::path& path, const Image& image, std::string& error);
};

}  // namespace assets
