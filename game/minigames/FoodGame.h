#pragma once
// FoodGame: the base of every mini-game that shows food items. The template building step fills
// its FoodItemContainer with one item per food the game handles; at play the items are those of
// the template, cloned with the screen. It switches the items' pictures with the screen's art set,
// finds items by their key, and during a replay restores the items to their first arrangement at
// every "start" record. The drag-and-drop games build on it through FoodDragDropGame.

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/food/FoodItem.h"
#include "game/food/FoodItemContainer.h"
#include "game/minigames/MiniGame.h"

namespace plateful {

class FoodItemData;

class FoodGame : public MiniGame {
  PLATEFUL_COMPONENT(FoodGame, MiniGame)

  static constexpr std::string_view playbackOriginalsName = "playbackOriginalFoodItems";
  static constexpr float kOverviewSpacing = 100;
  static constexpr int kOverviewColumns = 10;

  engine::Ref<FoodItemContainer> foodItemContainer;
  // During a replay: the items as they were when the replay first prepared the screen, parked
  // under the inactive "playbackOriginalFoodItems"; empty (and playbackPrepared false) before.
  std::vector<engine::Ref<FoodItem>> playbackOriginalFoodItems;
  bool playbackPrepared = false;

  // Called by the template building step (never during play): fills the container with one
  // item per handled food, in the food data's order. A handled food without an item template is
  // left out (FoodItem::CreateInstance has already reported it).
  void Rebuild() override;
  // Called by Rebuild for each food: whether the game shows it. Here, the food lists the game's
  // class name; subclasses narrow it.
  virtual bool HandlesFoodItemData(const FoodItemData& fid) const;
  // Called by the replay and the games: the item named `name` (or at a slash path) below the
  // container; null when there is none.
  virtual FoodItem* GetFoodItem(std::string_view name) const;
  // Called by the template building step: the active items in rows of ten, 100 apart, going
  // down, for looking the template over.
  virtual void ArrangeItemsForEditorOverview();
  // Called when the art set changes (and by Rebuild): the screen's alterable images and every
  // food item below the screen, inactive ones too.
  void SetGraphicAlternative(GraphicAlternative alt) override;
  // Called at the end of Rebuild; nothing here.
  void OnRebuilt() override {}
  // Called at every replayed "start": the screen passive, and fresh copies of the items as they
  // were when the replay first prepared the screen.
  void PreparePlayback() override;
  // Called by the log player for each record: the mini-game's handling.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(foodItemContainer);
    v(playbackOriginalFoodItems);
  }
};

}  // namespace plateful
