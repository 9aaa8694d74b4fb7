#pragma once
// Marks an object the arrow can point at, and from which side.

#include "engine/core/Component.h"
#include "game/widgets/Arrow.h"

namespace plateful {

class ArrowTarget : public engine::Component {
  PLATEFUL_COMPONENT(ArrowTarget, engine::Component)

  Arrow::Direction direction = Arrow::Direction::Right;

  // Shows the arrow at this object's world position.
  void ShowArrow(bool hideArrowWhenItsDone);
};

}  // namespace plateful
