/*
 * Gives graphics their pixel destination and draw options from the object's transform.
 */
#include "engine/ui/Graphic.h"

namespace engine {

PixelQuad Graphic::Quad(const UiDrawContext& ctx) const { return Quad(ctx, transform().rect()); }

PixelQuad Graphic::Quad(const UiDrawContext& ctx, const Rect& local) const {
  PixelQuad quad = UiGeometry::ToPixels(transform(), local, ctx.space);
  // Added after the conversion, so the offset is in window pixels and not scaled by the canvas.
  quad.dest.x += ctx.offset.x;
  quad.dest.y += ctx.offset.y;
  return quad;
}

DrawOptions Graphic::Options(const PixelQuad& quad, Color tint) const {
  DrawOptions o;
  o.rotation = quad.rotation;
  o.pivot = quad.pivot;
  o.tint = tint;
  o.flipY = quad.flipY;
  return o;
}

}  // namespace engine
