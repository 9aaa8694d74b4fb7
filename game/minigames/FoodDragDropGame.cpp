/*
 * Sends the start of a drag to the play state and the mascot, and replayed drag records to the
 * food item named in their src.
 */
#include "game/minigames/FoodDragDropGame.h"

#include "engine/io/Debug.h"
#include "engine/io/Json.h"
#include "game/widgets/Draggable.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

void FoodDragDropGame::OnBeginDrag(FoodItem&) {
  BeginIfNotPlaying();
  SpeechBubble::Hide();
  Heart::SetNeutral();
}

bool FoodDragDropGame::HandlePlaybackEvent(const LogEventBase& logEvent) {
  // The base class goes first; only a drag record it did not consume is looked up by name.
  if (Super::HandlePlaybackEvent(logEvent)) return true;
  const auto* dragEvent = dynamic_cast<const Draggable::LogEvent*>(&logEvent);
  if (!dragEvent) return false;
  if (FoodItem* item = GetFoodItem(dragEvent->src)) return item->HandlePlaybackEvent(logEvent);
  engine::Debug::LogError("Hittar inte FoodItem för " + engine::Json::Write(*dragEvent));
  return false;
}

}  // namespace plateful
