#include "engine/render/RoundedCornerCache.h"

#include <algorithm>

#include "engine/render/Supersampler.h"

namespace engine {
namespace {

// A white square with round antialiased corners: a point is inside within the radius of the
// square shrunk by it.
std::shared_ptr<Texture> DrawCorner(int radius) {
  const int size = radius * 2 + 2;
  auto t = std::make_shared<Texture>(size, size, Rgba8{255, 255, 255, 0});
  const float r = static_cast<float>(radius), far = static_cast<float>(size) - r;
  Supersampler::Cover(*t, {255, 255, 255, 255}, [r, far](Vector2 p) {
    const float dx = p.x - std::clamp(p.x, r, far), dy = p.y - std::clamp(p.y, r, far);
    return dx * dx + dy * dy <= r * r;
  });
  return t;
}

}  // namespace

Sprite RoundedCornerCache::Corner(int radius) {
  auto it = corners_.find(radius);
  if (it == corners_.end()) {
    if (corners_.size() >= kMaxCorners) corners_.clear();
    it = corners_.emplace(radius, DrawCorner(radius)).first;
  }
  const float b = static_cast<float>(radius);
  return Sprite(it->second, Rect(0, 0, b * 2 + 2, b * 2 + 2), {0.5f, 0.5f}, {b, b, b, b});
}

}  // namespace engine
