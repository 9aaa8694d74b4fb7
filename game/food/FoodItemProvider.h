#pragma once
// FoodItemProvider: which food items one play uses and in which order. It takes the items the
// child has seen least often in this mini-game (the exposure counts of its statistics record),
// chosen at random among equally seen ones, serves them in random order, puts every wrongly
// answered item back at the end of the queue until it is answered right, and gives the play's
// accuracy from the number of distinct items ever answered wrongly.
//
// A plain object owned by the game for one play; it holds weak references to the items, which
// live in the game's food item container.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/food/FoodItem.h"

namespace plateful {

class FoodGame;
class MiniGameStats;

class FoodItemProvider {
 public:
  struct EncounterData {
    engine::Ref<FoodItem> foodItem;
    int32_t cnt = 0;
  };

  // Chooses and orders the play's items from the active items of the game's container. A game
  // without any gives an empty provider, done at once (and an error in the debug log).
  explicit FoodItemProvider(FoodGame& foodGame);

  // The front of the queue, counted as shown the first time it is served; null when empty.
  FoodItem* GetNext();
  bool done() const { return remainingItems.empty(); }
  // 1 − problematic items ÷ items chosen, in single precision (1 for a play without items).
  // ("accurracy" is the established name, misspelt as it is everywhere it is referred to.)
  float accurracy() const;
  // Puts the current item back at the end of the queue.
  void Restash();
  // Marks the current item as missed (once) and puts it back at the end of the queue.
  void OnMiss();

  FoodItem* curItem() const { return curItem_.get(); }
  int itemCnt() const { return itemCnt_; }
  const std::vector<engine::Ref<FoodItem>>& remaining() const { return remainingItems; }
  const std::vector<engine::Ref<FoodItem>>& problematic() const { return problematicItems; }
  const std::vector<engine::Ref<FoodItem>>& encountered() const { return encounteredItems; }

 private:
  static std::vector<EncounterData> GetOrderedEncounterDatas(const MiniGameStats& gameStats,
                                                             const std::vector<FoodItem*>& foodItems);
  static std::vector<FoodItem*> GetFoodItemsByEncounterCnt(const std::vector<EncounterData>& datas, int32_t cnt);

  std::vector<engine::Ref<FoodItem>> remainingItems;
  std::vector<engine::Ref<FoodItem>> problematicItems;
  std::vector<engine::Ref<FoodItem>> encounteredItems;
  int itemCnt_ = 0;
  engine::Ref<FoodItem> curItem_;
  // The game's statistics record, looked up by the game's class name on each use so that the
  // counts always go to the current game state (a progress reset replaces it).
  std::string gameStatsType_;
  MiniGameStats& gameStats() const;
};

}  // namespace plateful
