/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input flows from OnPointerDown or OnDrag through MoveTo, which turns a track position into a
 * 0..1 share, then through SetNormalizedValue to Set, where it is clamped, shown and reported. The
 * press must come first, as it stores the grab offset and the pressed flag that dragging relies
 * on.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiGeometry.h"

namespace engine {

void Slider::OnEnable() {
  Super::OnEnable();
  UpdateVisuals();
}

void Slider::SetMinValue(float value) {
  min_ = value;
  Set(value_, true);
  // Set returns early if the value still fits, yet its share of the range has changed, so the
  // parts are placed again here: 5 in 0..10 sits at 0.5, but at 0 once the minimum is 5.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  max_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // Sorting the limits lets a range run backwards, as std::clamp needs lo <= hi.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (!std::isfinite(value)) value = lo;
  float v = std::clamp(value, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  const float v = Clamp(value);
  if (v == value_) return;
  value_ = v;
  // The parts move before the event, so listeners see them in place.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const int axis = isHorizontal() ? 0 : 1;
  const float n = normalizedValue();
  if (GameObject* fill = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    if (isReversed()) {
      (axis == 0 ? lo.x : lo.y) = 1 - n;
    } else {
      (axis == 0 ? hi.x : hi.y) = n;
    }
    fill->transform().SetAnchorMin(lo);
    fill->transform().SetAnchorMax(hi);
  }
  if (GameObject* handle = handleRect.get()) {
    const float at = isReversed() ? 1 - n : n;
    Vector2 lo{0, 0}, hi{1, 1};
    (axis == 0 ? lo.x : lo.y) = at;
    (axis == 0 ? hi.x : hi.y) = at;
    handle->transform().SetAnchorMin(lo);
    handle->transform().SetAnchorMax(hi);
  }
}

GameObject* Slider::Track() const {
  if (GameObject* handle = handleRect.get(); handle && handle->parent()) return handle->parent();
  if (GameObject* fill = fillRect.get(); fill && fill->parent()) return fill->parent();
  return gameObject();
}

void Slider::MoveTo(const PointerEventData& data) {
  GameObject* track = Track();
  Vector2 local;
  if (!UiGeometry::WorldToLocal(track->transform(), data.position, local)) return;
  const Rect r = track->transform().rect();
  const int axis = isHorizontal() ? 0 : 1;
  const float length = axis == 0 ? r.width : r.height;
  if (length <= 0) return;
  // On a 200-unit track, a pointer 110 along with a grab offset of 10 gives 0.5. Reversal comes
  // afterwards, because the offset is measured in unreversed track units.
  const float along = (axis == 0 ? local.x - r.x : local.y - r.y) - grabOffset_;
  float n = std::clamp(along / length, 0.0f, 1.0f);
  if (isReversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Super::OnPointerDown(data);
  onPointerDown.Invoke();
  grabOffset_ = 0;
  GameObject* handle = handleRect.get();
  if (handle && UiGeometry::Contains(handle->transform(), data.position)) {
    // Grabbed: keep the distance between the pointer and the handle's centre.
    GameObject* track = Track();
    Vector2 pointer, centre;
    const Affine2D handleToWorld = handle->transform().localToWorldMatrix();
    const Vector2 centreWorld = handleToWorld.Apply(handle->transform().rect().center());
    if (UiGeometry::WorldToLocal(track->transform(), data.position, pointer) &&
        UiGeometry::WorldToLocal(track->transform(), centreWorld, centre)) {
      grabOffset_ = isHorizontal() ? pointer.x - centre.x : pointer.y - centre.y;
    }
  } else {
    MoveTo(data);
  }
}

void Slider::OnPointerUp(PointerEventData& data) {
  // Read before the base class clears it, so a release without an accepted press raises no event.
  const bool wasDown = isPointerDown();
  Super::OnPointerUp(data);
  if (wasDown && IsInteractable()) onPointerUp.Invoke();
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !IsInteractable() || !isPointerDown()) return;
  MoveTo(data);
}

}  // namespace engine
