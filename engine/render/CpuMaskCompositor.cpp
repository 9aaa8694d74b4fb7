/*
 * Multiplies a layer's pixels by the alpha of a mask sprite laid over them, on the CPU. Apply asks
 * CoverageFor for one factor from 0 to 1 per pixel, scales the premultiplied bytes by it and then
 * converts the result to straight alpha. CoverageFor keeps a short list of these factor maps and
 * samples the texture only when texture, version, geometry and layer size match none of them.
 */
#include "engine/render/CpuMaskCompositor.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Bilinear sample of a texture's alpha at continuous pixel coordinates (pixel centres at +0.5),
// clamped to `area` so a sprite never samples its neighbours in an atlas.
float SampleAlpha(const Texture& t, const Rect& area, float x, float y) {
  // The half pixel turns centre-based coordinates into indices: in an area starting at 0 and 4
  // wide, x = 2.0 gives 1.5, an even blend of columns 1 and 2.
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

// The reference points into kept_, so it holds only until the next call, which may erase or
// append.
const CpuMaskCompositor::Coverage& CpuMaskCompositor::CoverageFor(int width, int height, Vector2 origin,
                                                                  const Sprite& mask, const Rect& maskDest) {
  const Texture& texture = *mask.texture;
  const Rect& area = mask.rect;
  ++uses_;
  for (Coverage& c : kept_) {
    if (c.texture == &texture && c.version == texture.version() && c.area == area && c.dest == maskDest &&
        c.origin == origin && c.width == width && c.height == height) {
      c.lastUse = uses_;
      return c;
    }
  }
  if (kept_.size() >= kKeptCoverages) {
    kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                 [](const Coverage& a, const Coverage& b) { return a.lastUse < b.lastUse; }));
  }
  Coverage c{&texture, texture.version(), area, maskDest, origin, width, height, {}, uses_};
  c.alpha.assign(static_cast<size_t>(width) * height, 0.0f);
  for (int y = 0; y < height; ++y) {
    float wy = origin.y + static_cast<float>(y) + 0.5f;
    float v = (wy - maskDest.y) / maskDest.height;
    // Pixels outside the mask's rectangle keep the 0 they were assigned, which clears them in
    // Apply.
    if (v < 0 || v > 1) continue;
    for (int x = 0; x < width; ++x) {
      float wx = origin.x + static_cast<float>(x) + 0.5f;
      float u = (wx - maskDest.x) / maskDest.width;
      if (u < 0 || u > 1) continue;
      c.alpha[static_cast<size_t>(y) * width + x] =
          SampleAlpha(texture, area, area.x + u * area.width, area.y + v * area.height) / 255.0f;
    }
  }
  kept_.push_back(std::move(c));
  return kept_.back();
}

void CpuMaskCompositor::Apply(std::vector<uint8_t>& bgra, int width, int height, Vector2 origin, const Sprite& mask,
                              const Rect& maskDest) {
  const std::vector<float>& alpha = CoverageFor(width, height, origin, mask, maskDest).alpha;
  const size_t count = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < count; ++i) {
    uint8_t* p = bgra.data() + i * 4;
    if (p[3] == 0) continue;
    const float m = alpha[i];
    // Colour scales along with alpha because the pixels are premultiplied; adding 0.5 rounds, so
    // 201 at half coverage becomes 101.
    for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(static_cast<float>(p[c]) * m + 0.5f);
  }
  Texture::Unpremultiply(bgra.data(), count);
}

}  // namespace engine
