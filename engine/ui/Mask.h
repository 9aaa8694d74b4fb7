#pragma once
// Mask: its object's children show only where the Image on the same object has alpha (the
// sprite's alpha shapes them, e.g. fillers inside a food's silhouette). With showMaskGraphic
// false the image itself is not drawn. Without an image sprite it clips to the rectangle, like
// RectMask. Pointer hits on the children are limited to the rectangle. The mask is upright: a
// turned mask image masks with its upright bounds.

#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
  PLATEFUL_COMPONENT(Mask, Component)

  bool showMaskGraphic = true;
};

}  // namespace engine
