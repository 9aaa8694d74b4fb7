#pragma once
// Scales a root canvas laid out for a reference resolution (kReferenceResolution unless set) to
// the window: the scale is a blend, on a logarithmic scale, between fitting the width (match 0)
// and fitting the height (match 1). The canvas then takes the window's size divided by that scale, so it always fills
// the window exactly: a window of another shape gets a canvas that is wider or taller than the
// reference (no black bars), and content anchored to the edges follows them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ReferenceResolution.h"

namespace engine {

class CanvasScaler : public Component {
  PLATEFUL_COMPONENT(CanvasScaler, Component)

  Vector2 referenceResolution = kReferenceResolution;
  // 0: fit the width, 1: fit the height, between: a blend. Clamped to 0..1 when used.
  float matchWidthOrHeight = 0;

  // Layout units to pixels for a window of `pixels`; 1 for degenerate sizes.
  float ScaleFor(Vector2 pixels) const;
};

}  // namespace engine
