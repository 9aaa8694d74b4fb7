#pragma once
// Toggle: an on/off switch. A tap flips isOn and calls onValueChanged with the new state; the
// `graphic` (a check mark) is shown only while on. SetIsOnWithoutNotify restores a state (a
// replay, a loaded setting) without calling the listeners.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
  PLATEFUL_COMPONENT(Toggle, Selectable)

  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& data) override;
  void VisitRefs(RefVisitor& v) {
    v(graphic);
    onValueChanged.VisitRefs(v);
  }

 protected:
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void UpdateGraphic();
  bool isOn_ = true;
};

}  // namespace engine
