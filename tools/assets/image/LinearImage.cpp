/*
 * Converts pictures between 8-bit sRGB and premultiplied linear floats. Both ways in end in
 * FromStraight, which decodes the colour and then multiplies it by alpha; ToImage undoes these
 * steps in the opposite order.
 */
#include "tools/assets/image/LinearImage.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/image/PixelMath.h"

namespace assets {

namespace {

// Only the colour goes through the sRGB curve; alpha is already linear.
LinearPixel FromStraight(float r, float g, float b, float a) {
  return {SrgbToLinear(r) * a, SrgbToLinear(g) * a, SrgbToLinear(b) * a, a};
}

// Clamping comes before the cast so that the result fits a byte: 1.02 gives 255, and 0.5 gives
// 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

LinearImage::LinearImage(int width_, int height_)
    : width(std::max(width_, 0)),
      height(std::max(height_, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), LinearPixel{}) {}

LinearImage LinearImage::FromImage(const Image& image) {
  LinearImage out(image.Width(), image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Rgba8 p = image.At(x, y);
      out.At(x, y) = FromStraight(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f);
    }
  }
  return out;
}

LinearImage LinearImage::FromPremultipliedBgra(const std::uint8_t* bytes, int width_, int height_, int pitch) {
  LinearImage out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    // The row offset is widened before multiplying, so it cannot overflow an int in a large
    // picture.
    const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t* p = row + 4 * x;
      const float a = p[3] / 255.0f;
      // The pixel keeps the zeros from the constructor, and the divisions by alpha below never
      // meet zero.
      if (a <= 0.0f) continue;
      // Un-premultiply before decoding sRGB: the curve applies to the colour, not colour × alpha.
      const float r = std::min(p[2] / 255.0f / a, 1.0f);
      const float g = std::min(p[1] / 255.0f / a, 1.0f);
      const float b = std::min(p[0] / 255.0f / a, 1.0f);
      out.At(x, y) = FromStraight(r, g, b, a);
    }
  }
  return out;
}

Image LinearImage::ToImage() const {
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const LinearPixel& p = At(x, y);
      const float a = std::clamp(p[3], 0.0f, 1.0f);
      // Tests the rounded alpha, so a pixel too faint to be stored becomes transparent black, and
      // the division below has a positive divisor.
      if (ToByte(a) == 0) continue;
      // With a = 0.5 and an overshooting c = 0.6, c is cut to 0.5 and the channel becomes 255.
      auto channel = [a](float c) { return ToByte(LinearToSrgb(std::clamp(c, 0.0f, a) / a)); };
      out.At(x, y) = {channel(p[0]), channel(p[1]), channel(p[2]), ToByte(a)};
    }
  }
  return out;
}

}  // namespace assets
