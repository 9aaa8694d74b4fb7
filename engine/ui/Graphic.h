#pragma once
// Graphic: the base of everything the UI draws (images, raw images, text). It has a colour, a
// state tint set by widgets (hover, pressed, disabled), and a raycast-target flag: only graphics
// with it take pointer hits. Graphics draw in tree order, parent before children; on one object
// in component order.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Graphic : public Component {
  PLATEFUL_COMPONENT(Graphic, Component)

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Multiplies the colour; owned by the widget that uses this graphic as its target.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

  bool raycastTarget = true;

  // Called by the UI renderer when the graphic's turn comes in tree order (twice when its
  // object has an enabled Shadow: first as the shadow, with ctx.offset and ctx.colorOverride).
  virtual void Draw(UiDrawContext& ctx) { (void)ctx; }
  // Called by hit tests for a point (world, and window pixels) inside the object's rectangle;
  // true when that point counts as a hit on this graphic.
  virtual bool AcceptsHit(Vector2 worldPoint, Vector2 screenPoint) const {
    (void)worldPoint, (void)screenPoint;
    return true;
  }

 protected:
  // Destination for the object's whole rectangle, or a part of it in its own space.
  PixelQuad Quad(const UiDrawContext& ctx) const;
  PixelQuad Quad(const UiDrawContext& ctx, const Rect& local) const;
  DrawOptions Options(const PixelQuad& quad, Color tint) const;

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
};

}  // namespace engine
