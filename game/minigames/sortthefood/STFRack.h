#pragma once
// Marks the object that holds the food sorter's shelves: the shelves are the sorting zones
// below it. No state.

#include "engine/core/Component.h"

namespace plateful {

class STFRack : public engine::Component {
  PLATEFUL_COMPONENT(STFRack, engine::Component)
};

}  // namespace plateful
