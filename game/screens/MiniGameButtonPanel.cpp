/*
 * Fills the menu's scroll list with one button per game, in the order GameControl gives. Rebuild
 * finds the scroll view and empties it before cloning, so repeated builds do not pile up buttons;
 * Start only prepares the scroll view again.
 */
#include "game/screens/MiniGameButtonPanel.h"

#include <string>

#include "engine/io/Debug.h"
#include "game/core/GameControl.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/widgets/LumoScroll.h"

namespace plateful {

void MiniGameButtonPanel::Start() {
  Super::Start();
  if (LumoScroll* s = scroll.get()) s->InitComponents();
}

void MiniGameButtonPanel::Rebuild() {
  scroll = GetComponent<LumoScroll>();
  LumoScroll* s = scroll.get();
  if (!s) {
    engine::Debug::LogError(name() + " (MiniGameButtonPanel) has no LumoScroll");
    return;
  }
  s->InitComponents();
  s->Clear();
  if (!buttonPrefab.get()) {
    engine::Debug::LogError(name() + " (MiniGameButtonPanel) has no button template");
    return;
  }
  for (const GameControl::MiniGameType& type : GameControl::orderedMiniGameTypes()) {
    engine::GameObject* clone = Instantiate(buttonPrefab.get(), gameObject());
    ButtonMiniGame* button = clone ? clone->GetComponent<ButtonMiniGame>() : nullptr;
    // The list is already empty here, so a template without a ButtonMiniGame fails on the first
    // clone, which is removed at once, and no buttons are added.
    if (!button) {
      engine::Debug::LogError("The button template of " + name() + " carries no ButtonMiniGame");
      if (clone) DestroyImmediate(clone);
      return;
    }
    button->InitComponents();
    // MenuMiniGame finds the button to pulse by comparing this object name with the game's type
    // name.
    clone->SetName(std::string(type.typeName));
    s->Add(clone);
    button->UpdateLayout();
    button->Refresh();
  }
}

}  // namespace plateful
