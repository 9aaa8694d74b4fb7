#pragma once
// Selectable: what widgets that react to the pointer share — the interactable switch (combined
// with the canvas groups above: a group that is not interactable turns every widget below it
// off) and the colour tint of the target graphic by state: normal, highlighted (pointer over it),
// pressed, disabled. The tint multiplies the graphic's own colour.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  PLATEFUL_COMPONENT(Selectable, Component)

  enum class State { Normal, Highlighted, Pressed, Disabled };

  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own switch and every canvas group above it allow input.
  bool IsInteractable() const;
  State currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void VisitRefs(RefVisitor& v) { v(targetGraphic); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  Selectable() = default;
  Selectable(const Selectable& other);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the tint in step with canvas groups switched by code.
  void LateUpdate() override;
  // Sets the target graphic's tint for the current state.
  void ApplyTint();

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
