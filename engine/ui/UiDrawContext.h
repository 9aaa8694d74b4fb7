#pragma once
// What a graphic is handed when it draws: the renderer, the mapping of its canvas to pixels, the
// text cache, the subtree's opacity, and — while its drop shadow is drawn — an offset and a
// colour that replaces its own.

#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextCache.h"
#include "engine/ui/CanvasSpace.h"

namespace engine {

struct UiDrawContext {
  Renderer& renderer;
  TextCache& texts;
  CanvasSpace space;
  float alpha = 1;                     // canvas groups' combined alpha
  Vector2 offset;                      // pixels, added to every destination
  std::optional<Color> colorOverride;  // the shadow's colour, replacing the graphic's

  // The colour a graphic draws with: its own colour (or the shadow's, keeping the graphic's
  // alpha), times its state tint, times the subtree's alpha.
  Color Tint(Color own, Color stateTint) const {
    Color c = own * stateTint;
    if (colorOverride) c = Color(colorOverride->r, colorOverride->g, colorOverride->b, colorOverride->a * c.a);
    c.a *= alpha;
    return c;
  }
};

}  // namespace engine
