#pragma once
// An 8-bit RGBA picture with straight (not premultiplied) alpha in sRGB, rows from the top.
// This is the form pictures are written to PNG in and the form tests probe.

#include <cstdint>
#include <vector>

namespace assets {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int Width() const { return width; }
  int Height() const { return height; }
  bool Empty() const { return width == 0 || height == 0; }

  Rgba8& At(int x, int y) { return pixels[Index(x, y)]; }
  const Rgba8& At(int x, int y) const { return pixels[Index(x, y)]; }
  const std::vector<Rgba8>& Pixels() const { return pixels; }
  // Rows packed top to bottom, four bytes a pixel, for libraries that fill or read whole pictures.
  Rgba8* Data() { return pixels.data(); }
  const Rgba8* Data() const { return pixels.data(); }

  // Draws `src` with its top-left corner at (x, y), blending it over this picture ("over"
  // operator on straight alpha). Parts outside this picture are cut off.
  void BlendOver(const Image& src, int x, int y);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }

  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;
};

}  // namespace assets
