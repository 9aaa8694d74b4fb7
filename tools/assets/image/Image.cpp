/*
 * Creates 8-bit pictures and blends one over another, clipping to the target beforehand because At
 * checks no range.
 */
#include "tools/assets/image/Image.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Negative sizes become zero. Members are initialised in the order they are declared, so `pixels`
// is sized from the clamped width and height.
Image::Image(int width_, int height_, Rgba8 fill)
    : width(std::max(width_, 0)),
      height(std::max(height_, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Image::BlendOver(const Image& src, int x, int y) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // With x = -3 the loop starts at px = 0, which reads source column 3. Pictures that do not
  // overlap give empty loops.
  const int x1 = std::min(x + src.Width(), width), y1 = std::min(y + src.Height(), height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const Rgba8 s = src.At(px - x, py - y);
      // Besides saving work, this keeps outA above zero for the division below.
      if (s.a == 0) continue;
      Rgba8& d = At(px, py);
      const float sa = s.a / 255.0f, da = d.a / 255.0f;
      const float outA = sa + da * (1.0f - sa);
      auto channel = [&](std::uint8_t sc, std::uint8_t dc) {
        const float v = (sc * sa + dc * da * (1.0f - sa)) / outA;
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      d = {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b),
           static_cast<std::uint8_t>(std::clamp(std::lround(outA * 255.0f), 0L, 255L))};
    }
  }
}

}  // namespace assets
