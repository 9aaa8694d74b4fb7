#pragma once
// A float picture in linear light with premultiplied alpha: the form pictures are filtered in.
// Filtering straight-alpha or sRGB-encoded values darkens edges (transparent pixels are black),
// so resampling always goes through this form.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/assets/image/Image.h"

namespace assets {

// Premultiplied linear red, green, blue and alpha, each nominally in [0, 1].
using LinearPixel = std::array<float, 4>;

class LinearImage {
 public:
  LinearImage() = default;
  LinearImage(int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }

  LinearPixel& At(int x, int y) { return pixels[Index(x, y)]; }
  const LinearPixel& At(int x, int y) const { return pixels[Index(x, y)]; }

  // From straight-alpha sRGB.
  static LinearImage FromImage(const Image& image);
  // From premultiplied sRGB bytes in blue, green, red, alpha order (FreeType's colour bitmaps and
  // Cairo's ARGB32 on little-endian machines). `pitch` is the byte distance between rows.
  static LinearImage FromPremultipliedBgra(const std::uint8_t* bytes, int width, int height, int pitch);

  // Back to straight-alpha sRGB. Out-of-range values from filter overshoot are clamped, and
  // colour is never allowed to exceed alpha, so a white shape stays white to its last pixel.
  Image ToImage() const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }

  int width = 0;
  int height = 0;
  std::vector<LinearPixel> pixels;
};

}  // namespace assets
