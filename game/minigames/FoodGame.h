#pragma once
// FoodGame: the base of every mini-game that shows food items. The template building step fills
// its FoodItemContainer with one item per food the game handles; at play the items are those of
// the template, cloned with the screen. It switches the items' pictures with the screen's art set,
// finds items by their key, and during a replay restores the items to their first arrangement at
// every "start" record.
//
// FoodDragDropGame adds what the drag-and-drop games share: the first drag starts the play and
// calms the mascot, and replayed drag records go to the item they name.

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/food/FoodItem.h"
#include "game/food/FoodItemContainer.h"
#include "game/minigames/MiniGame.h"
#include "game/widgets/IFoodBeginDragReceiver.h"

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

  // Template building only: one item per handled food, in the food data's order.
  void Rebuild() override;
  // Whether the game shows this food: here, the food lists the game's class name.
  virtual bool HandlesFoodItemData(const FoodItemData& fid) const;
  // The item named `name` (or at a slash path) below the container; null when there is none.
  virtual FoodItem* GetFoodItem(std::string_view name) const;
  // Template building only: the active items in rows of ten, 100 apart, going down.
  virtual void ArrangeItemsForEditorOverview();
  // The screen's alterable images and every food item below the screen, inactive ones too.
  void SetGraphicAlternative(GraphicAlternative alt) override;
  void OnRebuilt() override {}
  // At every replayed "start": the screen passive, and fresh copies of the first arrangement.
  void PreparePlayback() override;
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(foodItemContainer);
    v(playbackOriginalFoodItems);
  }
};

class FoodDragDropGame : public FoodGame, public IFoodBeginDragReceiver {
  PLATEFUL_COMPONENT(FoodDragDropGame, FoodGame)

  // Called by a food item below the screen when the child starts dragging it: starts the play
  // once, hides the speech bubble and sets the heart to neutral.
  void OnBeginDrag(FoodItem& fi) override;
  // The mini-game's records, then drag records to the item they name ("Hittar inte FoodItem för "
  // and the record's JSON when there is none).
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
};

}  // namespace plateful
