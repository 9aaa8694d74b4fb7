#pragma once
// The hit-test switch of a subtree (a screen, a panel): while this component is disabled nothing
// at or below its object takes pointer hits, and pointers reach what lies below. A subtree
// without one takes hits as usual.

#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
  PLATEFUL_COMPONENT(GraphicRaycaster, Component)
};

}  // namespace engine
