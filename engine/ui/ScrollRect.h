#pragma once
// ScrollRect: a scroll view. `content` (a child of `viewport`, which carries a RectMask so the
// content is clipped to it) moves inside the viewport when dragged, vertically and/or
// horizontally. Let go, it coasts with `velocity` (layout units per second, the content's
// movement) slowed by decelerationRate (the fraction of speed left after one second) when
// inertia is on. Beyond its ends it can be pulled (Elastic: it resists, then springs back within
// about `elasticity` seconds), stopped (Clamped) or left (Unrestricted).
//
// The normalised position is 0..1 per axis: horizontally 0 at the content's left end, vertically
// 1 at its top and 0 at its bottom. Setting it, or the velocity, works whether or not a drag is
// going on. onValueChanged reports the normalised position whenever the content moved.
//
// Press on a button inside the content and drag: past the event system's drag threshold the
// view scrolls and the button gets no click.

#include "engine/input/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  PLATEFUL_COMPONENT(ScrollRect, Component)

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  Ref<GameObject> content;
  Ref<GameObject> viewport;  // null: the scroll view's own rectangle
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 40;  // layout units per wheel step
  UiEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetNormalizedPosition(Vector2 position);
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  // The same without calling onValueChanged (a replay restoring the view).
  void SetNormalizedPositionWithoutNotify(Vector2 position);

  // The content's and the viewport's rectangles in the viewport's space.
  Rect contentBounds() const;
  Rect viewBounds() const;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data, Vector2 scroll) override;

  void VisitRefs(RefVisitor& v) {
    v(content);
    v(viewport);
    onValueChanged.VisitRefs(v);
  }

 protected:
  void OnDisable() override;
  // Coasting and springing back, on the frame clock.
  void LateUpdate() override;

 private:
  GameObject* View() const;
  // How far the content must move (viewport units) to be within bounds, if moved by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 anchored, bool notify = true);
  void SetAxis(int axis, float value, bool notify);
  bool PointerInView(const PointerEventData& data, Vector2& local) const;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;  // viewport units
  Vector2 contentStart_;  // the content's anchored position at drag start
  Vector2 previousPosition_;
  bool hasPrevious_ = false;
};

}  // namespace engine
