#pragma once
// Button: calls onClick when tapped while interactable (see UiEvent for authored and code-added
// listeners).

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  PLATEFUL_COMPONENT(Button, Selectable)

  UiEvent<> onClick;

  // What a tap does: onClick, when the button is interactable.
  void Press();

  void OnPointerClick(PointerEventData& data) override;
  void VisitRefs(RefVisitor& v) { onClick.VisitRefs(v); }
};

}  // namespace engine
