/*
 * Tracks whether the pointer is over or holding a widget and turns that, with the interactable
 * switches, into a tint on the target graphic. Handlers and setters change a flag and call
 * ApplyTint, which works out the state afresh through currentState, so the state itself is never
 * stored.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

// Pointer state belongs to the live widget: a copy starts untouched.
Selectable::Selectable(const Selectable& other)
    : Component(other), targetGraphic(other.targetGraphic), colors(other.colors), interactable_(other.interactable_) {}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Keeps the widget from coming back as Pressed when switched on again; the hover flag stays, so
  // a pointer still over it highlights it at once.
  if (!interactable) pointerDown_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Resolve(gameObject()).interactable; }

// The order of the tests sets the priority: a held widget stays Pressed even after the pointer
// leaves it.
Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyTint() {
  Graphic* graphic = targetGraphic.get();
  if (!graphic) return;
  switch (currentState()) {
    case State::Normal:
      graphic->SetStateTint(colors.normalColor);
      break;
    case State::Highlighted:
      graphic->SetStateTint(colors.highlightedColor);
      break;
    case State::Pressed:
      graphic->SetStateTint(colors.pressedColor);
      break;
    case State::Disabled:
      graphic->SetStateTint(colors.disabledColor);
      break;
  }
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTint();
}

}  // namespace engine
