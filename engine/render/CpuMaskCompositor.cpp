#include "engine/render/CpuMaskCompositor.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Bilinear sample of a texture's alpha at continuous pixel coordinates (pixel centres at +0.5),
// clamped to `area` so a sprite never samples its neighbours in an atlas.
float SampleAlpha(const Texture& t, const Rect& area, float x, float y) {
  float fx = std::clamp(x - 0.5f, area.x, std::max(area.x, area.xMax() - 1));
  float fy = std::clamp(y - 0.5f, area.y, std::max(area.y, area.yMax() - 1));
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  int x1 = std::min(x0 + 1, static_cast<int>(area.xMax()) - 1);
  int y1 = std::min(y0 + 1, static_cast<int>(area.yMax()) - 1);
  x1 = std::max(x1, x0);
  y1 = std::max(y1, y0);
  float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
  float a00 = t.GetPixel(x0, y0).a, a10 = t.GetPixel(x1, y0).a;
  float a01 = t.GetPixel(x0, y1).a, a11 = t.GetPixel(x1, y1).a;
  return (a00 * (1 - ax) + a10 * ax) * (1 - ay) + (a01 * (1 - ax) + a11 * ax) * ay;
}

}  // namespace

void CpuMaskCompositor::Apply(std::vector<uint8_t>& bgra, int width, int height, Vector2 origin, const Sprite& mask,
                              const Rect& maskDest) {
  const Texture& texture = *mask.texture;
  const Rect& area = mask.rect;
  for (int y = 0; y < height; ++y) {
    float wy = origin.y + static_cast<float>(y) + 0.5f;
    float v = (wy - maskDest.y) / maskDest.height;
    for (int x = 0; x < width; ++x) {
      uint8_t* p = bgra.data() + (static_cast<size_t>(y) * width + x) * 4;
      if (p[3] == 0) continue;
      float wx = origin.x + static_cast<float>(x) + 0.5f;
      float u = (wx - maskDest.x) / maskDest.width;
      float m = 0;
      if (u >= 0 && u <= 1 && v >= 0 && v <= 1) {
        m = SampleAlpha(texture, area, area.x + u * area.width, area.y + v * area.height) / 255.0f;
      }
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(static_cast<float>(p[c]) * m + 0.5f);
    }
  }
  Texture::Unpremultiply(bgra.data(), bgra.size() / 4);
}

}  // namespace engine
