#pragma once
// Masking on the CPU, for SDL renderers without custom blend modes (the software renderer): a
// mask layer's pixels, read back premultiplied, are multiplied by the mask sprite's alpha where
// the sprite was drawn, sampled bilinearly, and turned into straight alpha.
//
// The sampled alpha of a layer is kept for the next frames: a mask that stays where it is (the
// silhouette a fill rises in) costs one multiply per pixel, not four texture reads.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class CpuMaskCompositor {
 public:
  static constexpr size_t kKeptCoverages = 4;

  // `bgra`: the layer's width × height pixels, B G R A, premultiplied; `origin`: the window
  // position of its top-left pixel; `maskDest`: where the mask lies, in window pixels. The
  // pixels come back masked and straight; outside `maskDest` they are cleared.
  void Apply(std::vector<uint8_t>& bgra, int width, int height, Vector2 origin, const Sprite& mask,
             const Rect& maskDest);
  void Clear() { kept_.clear(); }

 private:
  // The mask's alpha (0 to 1) over one layer's pixels.
  struct Coverage {
    const Texture* texture = nullptr;
    uint64_t version = 0;
    Rect area, dest;
    Vector2 origin;
    int width = 0, height = 0;
    std::vector<float> alpha;
    uint64_t lastUse = 0;
  };
  const Coverage& CoverageFor(int width, int height, Vector2 origin, const Sprite& mask, const Rect& maskDest);

  std::vector<Coverage> kept_;
  uint64_t uses_ = 0;
};

}  // namespace engine
