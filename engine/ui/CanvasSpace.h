#pragma once
// How a root canvas's layout space maps to window pixels: layout units are scaled by `scale`,
// the origin is the window's bottom-left corner and y points up; pixels have y pointing down.

#include "engine/core/Math.h"

namespace engine {

struct CanvasSpace {
  float scale = 1;
  float outputHeight = 0;  // window height in pixels

  constexpr Vector2 ToPixel(Vector2 p) const { return {p.x * scale, outputHeight - p.y * scale}; }
  constexpr Vector2 ToCanvas(Vector2 pixel) const { return {pixel.x / scale, (outputHeight - pixel.y) / scale}; }
  // A movement in pixels as a movement in layout units (y flipped).
  constexpr Vector2 ToCanvasDelta(Vector2 pixels) const { return {pixels.x / scale, -pixels.y / scale}; }
};

}  // namespace engine
