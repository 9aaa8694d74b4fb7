#pragma once
// One mini-game's button in the menu, named with the game's type name: its name (with, for the
// first game, how many more plays unlock the next), its best stars ("Stars"), its time-challenge
// record ("Time", in a box shown once the challenge is unlocked), its lock ("Lock", shown
// while the game cannot be tapped) and its icon ("Icon<Game>" of the art set, in place of the
// drawn "Badge" once it is there).

#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "game/screens/ButtonScreenSelect.h"

namespace engine {
class Image;
}

namespace plateful {

class AlterableScreenImage;

class ButtonMiniGame : public ButtonScreenSelect, public engine::IPointerClickHandler {
  PLATEFUL_COMPONENT(ButtonMiniGame, ButtonScreenSelect)

  engine::Ref<engine::Image> stars;
  engine::Ref<engine::Text> txtTime;
  // The icon picture: "Icon" in the template, renamed after the game when refreshed.
  engine::Ref<AlterableScreenImage> icon;
  // "Lock", shown over the badge while the game is locked, and "Badge", the drawn stand-in for
  // the icon.
  engine::Ref<engine::GameObject> lock;
  engine::Ref<engine::GameObject> badge;
  // Layout units added below the caption's height to give the button's height.
  float extraHeight = 80;

  // The base operation, then the parts its template did not set, found by name (switched-off
  // objects too); the caption grows with its text.
  void InitComponents() override;
  void SetInteractable(bool interactable) override;
  // Stars, record, lock and caption from the game's statistics.
  void Refresh();
  // The caption's text and the button's height.
  void UpdateLayout();
  // The hint under the first game: how many more plays unlock the next; empty when none is due.
  static std::string UnlockHint();
  // What the bubble says to a tap on the locked game `typeName`: what opens it.
  static std::string LockedHint(std::string_view typeName);
  // Called on every tap: a locked game's button tells its menu (an open one opens the game
  // through the button's click).
  void OnPointerClick(engine::PointerEventData& data) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(stars);
    v(txtTime);
    v(icon);
    v(lock);
    v(badge);
  }

 protected:
  // Once, at the start: the click action, then Refresh.
  void Start() override;
  // Each time the button is switched on (the child returns to the menu): Refresh.
  void OnEnable() override;
};

}  // namespace plateful
