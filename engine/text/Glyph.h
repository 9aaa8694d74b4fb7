#pragma once
// One rasterised glyph of a font at one pixel size.

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
  float advance = 0;              // pixels from this pen position to the next
  int left = 0, top = 0;          // bitmap's top-left: right of the pen, above the baseline
  int width = 0, height = 0;      // bitmap size in pixels (0 for a space)
  bool color = false;             // a colour emoji: `image` holds it, the text colour is not applied
  bool missing = false;           // no font has it; drawn as the main font's missing-glyph box
  std::vector<uint8_t> coverage;  // width*height antialiased coverage, for outline glyphs
  Texture image;                  // straight-alpha RGBA, for colour glyphs
};

}  // namespace engine
