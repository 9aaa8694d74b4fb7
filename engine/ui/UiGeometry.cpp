/*
 * Maps rectangles from an object's own space to the world and on to window pixels. ToPixels splits
 * the matrix into scale, turn and mirroring for the renderer, PixelBounds boxes the four mapped
 * corners, and Contains goes the other way, testing the point in own space.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::array<Vector2, 4> UiGeometry::WorldCorners(const RectTransform& transform, const Rect& local) {
  const Affine2D m = transform.localToWorldMatrix();
  return {m.Apply({local.xMin(), local.yMin()}), m.Apply({local.xMin(), local.yMax()}),
          m.Apply({local.xMax(), local.yMax()}), m.Apply({local.xMax(), local.yMin()})};
}

PixelQuad UiGeometry::ToPixels(const RectTransform& transform, const Rect& local, const CanvasSpace& space) {
  const Affine2D m = transform.localToWorldMatrix();
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  Rect r = local;
  PixelQuad quad;
  if (m.Determinant() < 0) {
    // A mirrored transform: the x axis gives the turn, the y axis points the other way.
    r.y = -(local.y + local.height);
    // The rectangle is mirrored about the origin to match: y from 10 to 30 becomes -30 to -10.
    quad.flipY = true;
  }
  const double turn = std::atan2(static_cast<double>(m.b), static_cast<double>(m.a)) * 180.0 / std::numbers::pi;
  // The matrix angle runs counter-clockwise with y up, the quad's clockwise on screen, hence the
  // sign.
  quad.rotation = -static_cast<float>(turn);
  if (std::fabs(quad.rotation) < 1e-4f) quad.rotation = 0;
  const float w = r.width * sx * space.scale, h = r.height * sy * space.scale;
  // The own space's origin stays where the transform puts it; the rectangle hangs around it.
  const Vector2 origin = space.ToPixel({m.tx, m.ty});
  const float left = r.x * sx * space.scale;  // from the origin, pixels
  const float top = r.yMax() * sy * space.scale;
  quad.dest = Rect(origin.x + left, origin.y - top, w, h);
  // Puts the pivot on the transform's origin, so the turn leaves that point fixed: left = -25 with
  // w = 100 gives 0.25. An empty side takes 0.5 instead of dividing by zero.
  quad.pivot = {w != 0 ? -left / w : 0.5f, h != 0 ? top / h : 0.5f};
  return quad;
}

Rect UiGeometry::PixelBounds(const RectTransform& transform, const Rect& local, const CanvasSpace& space) {
  const auto corners = WorldCorners(transform, local);
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector2 c : corners) {
    const Vector2 p = space.ToPixel(c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect UiGeometry::PixelBounds(const RectTransform& transform, const CanvasSpace& space) {
  return PixelBounds(transform, transform.rect(), space);
}

bool UiGeometry::WorldToLocal(const RectTransform& transform, Vector2 worldPoint, Vector2& local) {
  Affine2D inverse;
  if (!transform.localToWorldMatrix().Invert(inverse)) return false;
  local = inverse.Apply(worldPoint);
  return true;
}

bool UiGeometry::Contains(const RectTransform& transform, Vector2 worldPoint) {
  Vector2 local;
  // WorldToLocal must come first, as it fills local; a transform that cannot be inverted contains
  // no point.
  return WorldToLocal(transform, worldPoint, local) && transform.rect().Contains(local);
}

}  // namespace engine
