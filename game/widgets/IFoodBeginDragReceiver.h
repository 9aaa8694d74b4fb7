#pragma once
// Implemented by the food drag-and-drop games: told when the child picks up one of their food
// items, so that the first drag can start the play and calm the mascot.

namespace plateful {

class FoodItem;

class IFoodBeginDragReceiver {
 public:
  virtual ~IFoodBeginDragReceiver() = default;
  // Called by a food item among the receiver's descendants right after its own drag-begin
  // handling (copy, sound, "beginDrag" record, collider on).
  virtual void OnBeginDrag(FoodItem& fi) = 0;
};

}  // namespace plateful
