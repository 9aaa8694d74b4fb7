/*
 * Converts single values along the sRGB curve in both directions and takes premultiplied alpha out
 * of 8-bit pixels.
 */
#include "tools/assets/image/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Input is not clamped. A negative value takes the straight-line branch, so pow gets no negative
// base.
float SrgbToLinear(float encoded) {
  return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float linear) {
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

Rgba8 Unpremultiply(Rgba8 p) {
  if (p.a == 0) return {};
  // A channel of 64 at alpha 128 gives (16320 + 64) / 128 = 128.
  auto channel = [a = p.a](std::uint8_t c) {
    // Rounded division; a channel above alpha is malformed input and saturates.
    const unsigned v = (static_cast<unsigned>(c) * 255u + a / 2u) / a;
    return static_cast<std::uint8_t>(std::min(v, 255u));
  };
  return {channel(p.r), channel(p.g), channel(p.b), p.a};
}

}  // namespace assets
