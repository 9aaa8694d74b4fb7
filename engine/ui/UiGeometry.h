#pragma once
// Turns rect transforms into window pixels for drawing, clipping and hit tests.

#include <array>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasSpace.h"

namespace engine {

// A rectangle of an object's own space as the renderer draws it: an upright rectangle in pixels,
// turned by `rotation` (degrees, clockwise on screen) about `pivot` (normalised in `dest`, y
// down), mirrored vertically first when the transform mirrors.
struct PixelQuad {
  Rect dest;
  float rotation = 0;
  Vector2 pivot{0.5f, 0.5f};
  bool flipY = false;
};

class UiGeometry {
 public:
  // Corners of `local` (a rectangle in the object's own space) in world space: bottom-left,
  // top-left, top-right, bottom-right.
  static std::array<Vector2, 4> WorldCorners(const RectTransform& transform, const Rect& local);
  static std::array<Vector2, 4> WorldCorners(const RectTransform& transform) {
    return WorldCorners(transform, transform.rect());
  }
  static PixelQuad ToPixels(const RectTransform& transform, const Rect& local, const CanvasSpace& space);
  // The upright bounding box of the object's rectangle in pixels.
  static Rect PixelBounds(const RectTransform& transform, const CanvasSpace& space);
  static Rect PixelBounds(const RectTransform& transform, const Rect& local, const CanvasSpace& space);
  // Whether a world point lies in the object's rectangle (rotation and scale included).
  static bool Contains(const RectTransform& transform, Vector2 worldPoint);
  // The world point in the object's own space; false when the transform collapses the plane.
  static bool WorldToLocal(const RectTransform& transform, Vector2 worldPoint, Vector2& local);
};

}  // namespace engine
