#pragma once
// The menu's list of mini-game buttons, in a LumoScroll: one clone of buttonPrefab per game of
// the fixed order, made by the template building step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace plateful {

class LumoScroll;

class MiniGameButtonPanel : public engine::Component {
  PLATEFUL_COMPONENT(MiniGameButtonPanel, engine::Component)

  engine::Ref<LumoScroll> scroll;
  // Template of one button (a ButtonMiniGame); set when the menu is authored.
  engine::Ref<engine::GameObject> buttonPrefab;

  // Template building step: empties the list and adds a button for every mini-game, in order.
  void Rebuild();

  void VisitRefs(engine::RefVisitor& v) {
    v(scroll);
    v(buttonPrefab);
  }

 protected:
  // Once, at the start: the scroll view finds its parts.
  void Start() override;
};

}  // namespace plateful
