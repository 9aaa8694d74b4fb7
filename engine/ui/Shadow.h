#pragma once
// A drop shadow under the graphics of its object: they are drawn once more first, in the
// shadow's colour (keeping their alpha shape) and moved by effectDistance layout units (x right,
// y up). Switched on and off with the component's enabled flag.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Shadow : public Component {
  PLATEFUL_COMPONENT(Shadow, Component)

  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{4, -4};
};

}  // namespace engine
