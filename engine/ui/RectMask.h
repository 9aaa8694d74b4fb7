#pragma once
// RectMask: its object's children are drawn, and take pointer hits, only inside the object's
// rectangle (its upright bounds on screen). A scroll view's viewport carries one.

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
  PLATEFUL_COMPONENT(RectMask, Component)
};

}  // namespace engine
