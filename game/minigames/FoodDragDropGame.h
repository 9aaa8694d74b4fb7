#pragma once
// FoodDragDropGame: what the food games played by dragging share. The first drag starts the play
// and calms the mascot, and replayed drag records go to the food item they name.

#include "game/minigames/FoodGame.h"
#include "game/widgets/IFoodBeginDragReceiver.h"

namespace plateful {

class FoodDragDropGame : public FoodGame, public IFoodBeginDragReceiver {
  PLATEFUL_COMPONENT(FoodDragDropGame, FoodGame)

  // Called by a food item below the screen when the child starts dragging it: starts the play
  // once, hides the speech bubble and sets the heart to neutral.
  void OnBeginDrag(FoodItem& fi) override;
  // Called by the log player for each record: the mini-game's records, then drag records to the
  // item they name ("Hittar inte FoodItem för " and the record's JSON when there is none).
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
};

}  // namespace plateful
