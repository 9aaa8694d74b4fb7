#pragma once
// Turns laid-out text into one straight-alpha texture: glyph coverage in the run's colour,
// colour emoji as they are, composited in premultiplied form so overlapping antialiased edges
// neither darken nor brighten.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct RenderedText {
  std::shared_ptr<Texture> texture;  // null when there is nothing to draw
  // Where the texture's top-left lies relative to the box's top-left (negative when glyphs
  // reach out of the box, e.g. overflowing or descending lines).
  Vector2 offset;
  TextLayoutResult layout;
};

class TextRasterizer {
 public:
  static RenderedText Rasterize(TextLayoutResult layout);
};

}  // namespace engine
