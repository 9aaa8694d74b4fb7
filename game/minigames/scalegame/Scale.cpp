/*
 * Tilts the balance beam and keeps its trays level. InitComponents has to run first, because
 * SetBalance works through the references it stores. A replayed answer and the reset before a
 * replay both go through SetBalance.
 */
#include "game/minigames/scalegame/Scale.h"

#include <algorithm>

#include "engine/io/Debug.h"
#include "game/minigames/FoodSliderGame.h"
#include "game/minigames/scalegame/ScaleBalance.h"
#include "game/minigames/scalegame/ScaleTray.h"

namespace plateful {

void Scale::InitComponents() {
  board = GetComponentInChildren<ScaleBalance>(true);
  if (!board) engine::Debug::LogError("Scale " + gameObject()->name() + " has no ScaleBalance");
  seats.clear();
  for (ScaleTray* tray : GetComponentsInChildren<ScaleTray>(true)) {
    if (!tray->gameObject()->activeSelf()) continue;
    seats.emplace_back(tray);
    if (tray->gameObject()->name().starts_with(leftTrayPrefix)) {
      leftTray = tray;
    } else {
      // Any active tray without the prefix lands here, so with several of them the last one found
      // is kept.
      rightTray = tray;
    }
    tray->InitComponents();
  }
}

void Scale::SetBalance(float b) {
  balance = std::clamp(b, -1.0f, 1.0f);
  if (ScaleBalance* beam = board.get()) beam->gameObject()->transform().SetLocalRotation(-balance * maxRot);
  for (const engine::Ref<ScaleTray>& seat : seats) {
    // Has to follow the beam's turn, which trays below it inherit: at balance 0.5 the beam stands
    // at −7.5 degrees and each tray goes back to 0.
    if (ScaleTray* tray = seat.get()) tray->gameObject()->transform().SetRotation(0);
  }
}

bool Scale::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* answer = dynamic_cast<const FoodSliderGame::AnswerEvent*>(&logEvent);
  if (!answer) return false;
  SetBalance(answer->submittedAnswer);
  return true;
}

void Scale::PreparePlayback() {
  for (ScaleTray* tray : {leftTray.get(), rightTray.get()}) {
    if (tray) tray->Populate(nullptr, 0, "");
  }
  SetBalance(0);
}

}  // namespace plateful
