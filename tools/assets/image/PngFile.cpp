/*
 * Reads and writes whole PNG files through libpng's simplified interface, where one png_image
 * struct carries the size, the format and the error message. Failures come back as text in `error`
 * with the path in front.
 */
#include "tools/assets/image/PngFile.h"

#include <png.h>

#include <cstring>
#include <system_error>

namespace assets {

std::optional<Image> PngFile::Read(const std::filesystem::path& path, std::string& error) {
  png_image png;
  // libpng expects the struct to be zeroed and its version set before the first call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = path.string() + ": " + png.message;
    return std::nullopt;
  }
  // Set between the two read calls: the size is known by now, and the format tells libpng what to
  // convert the pixels to.
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  // libpng fills the pixel array directly, so a pixel must be exactly four bytes.
  static_assert(sizeof(Rgba8) == 4);
  if (!png_image_finish_read(&png, nullptr, image.Data(), 0, nullptr)) {
    error = path.string() + ": " + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool PngFile::Write(const std::filesystem::path& path, const Image& image, std::string& error) {
  if (image.Empty()) {
    error = path.string() + ": refusing to write an empty picture";
    return false;
  }
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // A folder that already exists sets no error, and without a parent folder `ec` stays clear.
  if (ec) {
    error = path.parent_path().string() + ": " + ec.message();
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.Data(), 0, nullptr)) {
    error = path.string() + ": " + png.message;
    return false;
  }
  return true;
}

}  // namespace assets
