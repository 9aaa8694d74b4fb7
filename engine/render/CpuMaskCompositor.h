#pragma once
// Masking on the CPU, for SDL renderers without custom blend modes (the software renderer): a
// mask layer's pixels, read back premultiplied, are multiplied by the mask sprite's alpha where
// the sprite was drawn, sampled bilinearly, and turned into straight alpha.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class CpuMaskCompositor {
 public:
  // `bgra`: the layer's width × height pixels, B G R A, premultiplied; `origin`: the window
  // position of its top-left pixel; `maskDest`: where the mask lies, in window pixels. The
  // pixels come back masked and straight; outside `maskDest` they are cleared.
  static void Apply(std::vector<uint8_t>& bgra, int width, int height, Vector2 origin, const Sprite& mask,
                    const Rect& maskDest);
};

}  // namespace engine
