#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rectangle and a handle and set
// by dragging. A press on the handle grabs it where it was pressed (the value does not jump); a
// press elsewhere on the slider moves the value there. The value is clamped to the range and
// rounded to whole numbers when wholeNumbers is set.
//
// Parts: fillRect's anchors span the filled part within its parent (the fill area); handleRect's
// anchors sit at the value within its parent (the handle slide area), which is also the track
// that pointer positions are measured on (the fill area when there is no handle, else the
// slider's own rectangle).
//
// Events: onValueChanged for each change (not for the *WithoutNotify setters), onPointerDown and
// onPointerUp when pressed and released while interactable; other components on the slider's
// object receive the same pointer events through their own handlers.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  PLATEFUL_COMPONENT(Slider, Selectable)

  Ref<GameObject> fillRect;
  Ref<GameObject> handleRect;
  UiEvent<float> onValueChanged;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction);

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  bool isHorizontal() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  }
  bool isReversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  }
  // Places the fill and handle for the current value (done by every change; call after moving
  // them by hand).
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  void VisitRefs(RefVisitor& v) {
    v(fillRect);
    v(handleRect);
    onValueChanged.VisitRefs(v);
    onPointerDown.VisitRefs(v);
    onPointerUp.VisitRefs(v);
  }

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  GameObject* Track() const;
  void MoveTo(const PointerEventData& data);

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  float grabOffset_ = 0;  // track units between the pointer and the handle's centre
};

}  // namespace engine
