#pragma once
// The white nine-sliced squares with antialiased round corners that a renderer tints to fill
// rounded rectangles: one per whole radius, drawn on first use. Beyond 32 radii the cache starts
// over, so a scroll through many sizes cannot grow it without bound.

#include <cstddef>
#include <map>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class RoundedCornerCache {
 public:
  static constexpr std::size_t kMaxCorners = 32;

  // For `radius` ≥ 1: a (2·radius + 2)-pixel square sliced at the radius, pivot at its centre.
  Sprite Corner(int radius);
  void Clear() { corners_.clear(); }

 private:
  std::map<int, std::shared_ptr<Texture>> corners_;
};

}  // namespace engine
