#pragma once
// Marks the object of a food game's screen that is the parent of all the game's food items; the
// games find it by this type. No state.

#include "engine/core/Component.h"

namespace plateful {

class FoodItemContainer : public engine::Component {
  PLATEFUL_COMPONENT(FoodItemContainer, engine::Component)
};

}  // namespace plateful
