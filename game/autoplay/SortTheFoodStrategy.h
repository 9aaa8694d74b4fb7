#pragma once
// Plays the sorting games (SortTheFood: name the food, the food sorter). It waits until the
// provider's current item rests at the spawn point and can be picked up, then drags it in 15 to
// 30 frames to the right zone (with the chance of the run's accuracy), to another zone, or to a
// point on no zone (the run's share of drops outside). Asking the game which zone is right is
// fine; the move itself is a drag through the pointer.
//
// A miss sends the item back into the queue, so a low accuracy could play forever: after
// kMissesBeforeRight misses of one item its next counted drop goes to the right zone. The share
// of right drops is therefore above the run's accuracy when that is low.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoplayStrategy.h"

namespace engine {
class GameObject;
}

namespace plateful {

class FoodItem;
class SortTheFood;
class STFDropZone;

class SortTheFoodStrategy : public AutoplayStrategy {
 public:
  static constexpr int kMissesBeforeRight = 2;

  using AutoplayStrategy::AutoplayStrategy;

  void Act(MiniGame& game, engine::PointerScript& pointer, engine::UiSystem& ui) override;
  float Accuracy(const MiniGame& game) const override;
  int ItemCount(const MiniGame& game) const override;

 private:
  // Whether the item stands at the spawn point, with no effect on it, and catches the pointer.
  static bool IsResting(const FoodItem& item, const engine::GameObject& spawnPoint);
  // A pixel inside the item where a press reaches the item itself; none while something covers it.
  static std::optional<engine::Vector2> GrabPoint(FoodItem& item, engine::UiSystem& ui);
  // Where to drop the item on the zone, in window pixels: in the zone's trigger, where the item
  // touches the other zones least.
  static engine::Vector2 ZonePoint(SortTheFood& game, STFDropZone& zone, FoodItem& item, engine::UiSystem& ui);
  // Half the item's size in window pixels while it is dragged.
  static engine::Vector2 DraggedHalfSize(FoodItem& item, engine::UiSystem& ui);
  // A window pixel where the dragged item touches no zone; none when no such point was found.
  std::optional<engine::Vector2> OutsidePoint(SortTheFood& game, FoodItem& item, engine::UiSystem& ui);

  engine::Ref<FoodItem> lastItem_;
  int restFrames_ = 0;
  std::map<std::string, int> misses_;
};

}  // namespace plateful
