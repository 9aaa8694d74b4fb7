#pragma once
// The lists of food groups the games build their shelves and labels from. A component so that a
// scene may carry it; it has no state and only its static operations are used.

#include <vector>

#include "engine/core/Component.h"
#include "game/food/FoodGroup.h"

namespace plateful {

class FoodDatabase : public engine::Component {
  PLATEFUL_COMPONENT(FoodDatabase, engine::Component)

  // Every group in declaration order, None first and Trash last.
  static std::vector<FoodGroup> GetAllFoodGroups();
  // The groups of real foods: all but None and Trash.
  static std::vector<FoodGroup> GetProperFoodGroups();
};

}  // namespace plateful
