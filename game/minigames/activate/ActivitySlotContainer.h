#pragma once
// Marks the object inside an activity slot where a placed card sits.

#include "engine/core/Component.h"

namespace plateful {

class ActivitySlotContainer : public engine::Component {
  PLATEFUL_COMPONENT(ActivitySlotContainer, engine::Component)
};

}  // namespace plateful
