#pragma once
// Plays the master chef like a child who knows the rules most of the time. Every plate gets a
// meal of four foods — carbohydrates, protein and two of vitamins and fibres, which keeps every
// rule of a meal and of the day — except that each food is, with the chance of the run's
// accuracy, the planned one and otherwise a sometimes-food, which breaks a rule of the meal. The
// plates are filled in order: a tap selects a plate, and each food is dragged from the shelf onto
// the plate through the pointer. When every plate has its four foods it taps Done.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/autoplay/AutoplayStrategy.h"
#include "game/food/FoodGroup.h"

namespace plateful {

class FoodItem;
class MasterChef;
class MCPlate;

class MasterChefStrategy : public AutoplayStrategy {
 public:
  static constexpr int kFoodsPerPlate = 4;

  using AutoplayStrategy::AutoplayStrategy;

  void Act(MiniGame& game, engine::PointerScript& pointer, engine::UiSystem& ui) override;
  float Accuracy(const MiniGame& game) const override;
  int ItemCount(const MiniGame& game) const override;

  // The planned meal: slot i of every plate.
  static FoodGroup PlannedGroup(int slot);

 private:
  // The group of the plate's next food, chosen once per slot.
  FoodGroup NextGroup(const MCPlate& plate, int slot);
  // A shelf food of the group that a press reaches; none while none can be picked up.
  std::optional<engine::Vector2> ShelfPoint(MasterChef& game, FoodGroup group, engine::UiSystem& ui);

  int restFrames_ = 0;
  std::map<std::string, std::vector<FoodGroup>> chosen_;
};

}  // namespace plateful
