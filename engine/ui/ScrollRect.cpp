/*
 * Moves a content rectangle inside a view by drag, wheel, code, coasting and spring-back, each
 * ending in SetContentPosition, which holds a switched-off axis still and raises the change event.
 * Bounds are measured afresh in the view's space, and CalculateOffset turns them into the
 * correction that brings the content back within its ends. OnBeginDrag records the start, OnDrag
 * places the content relative to it, and LateUpdate measures the speed meanwhile. After OnEndDrag,
 * LateUpdate uses that speed to coast or spring back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// How far an overstretched content follows the pointer: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // With a 400-unit view, 100 units of overstretch give 1 - 1 / 1.1375 = 0.121 of the view, about
  // 48 units. The result keeps the input's sign and stays within viewSize however far the pull
  // goes.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // No overshoot past the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = 0;
  }
  return result;
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      onValueChanged(other.onValueChanged) {}

GameObject* ScrollRect::View() const {
  GameObject* v = viewport.get();
  return v ? v : gameObject();
}

Rect ScrollRect::viewBounds() const { return View()->transform().rect(); }

// Taking the extremes of the converted corners gives an upright box even if the content is scaled
// or turned relative to the view. Without content, or if a corner cannot be converted, the result
// is a default Rect.
Rect ScrollRect::contentBounds() const {
  GameObject* c = content.get();
  if (!c) return {};
  GameObject* view = View();
  const auto corners = UiGeometry::WorldCorners(c->transform());
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector2 corner : corners) {
    Vector2 p;
    if (!UiGeometry::WorldToLocal(view->transform(), corner, p)) return {};
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Works on the bounds shifted by delta, so callers can test a move before making it. With a view
// from 0 to 400, content that would span -700 to 300 vertically gets +100, and content spanning 50
// to 1000 gets -50. Switched-off axes and Unrestricted movement give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Rect view = viewBounds();
  const Rect bounds = contentBounds();
  const bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    float lo = (axis == 0 ? bounds.xMin() : bounds.yMin()) + Get(delta, axis);
    float hi = (axis == 0 ? bounds.xMax() : bounds.yMax()) + Get(delta, axis);
    const float viewLo = axis == 0 ? view.xMin() : view.yMin();
    const float viewHi = axis == 0 ? view.xMax() : view.yMax();
    // Content shorter than the view rests at the view's top (vertically) or left end.
    if (hi - lo < viewHi - viewLo) {
      const float shift = axis == 0 ? viewLo - lo : viewHi - hi;
      Put(offset, axis, shift);
      continue;
    }
    if (lo > viewLo) {
      Put(offset, axis, viewLo - lo);
    } else if (hi < viewHi) {
      Put(offset, axis, viewHi - hi);
    }
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  const Rect view = viewBounds();
  const Rect bounds = contentBounds();
  Vector2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float spare = axis == 0 ? bounds.width - view.width : bounds.height - view.height;
    const float from = axis == 0 ? view.xMin() - bounds.xMin() : view.yMin() - bounds.yMin();
    // Without spare length there is nothing to divide by, so the answer is just 0 or 1. Otherwise
    // content 1000 tall in a 400 view has 600 spare, and 150 hidden below gives 0.25;
    // overstretched content can give values outside 0..1.
    if (spare <= 0) {
      Put(n, axis, from > 0 ? 1.0f : 0.0f);
      continue;
    }
    Put(n, axis, from / spare);
  }
  return n;
}

// The inverse of normalizedPosition: for 0.25 with 600 spare, the content's lower end must lie 150
// below the view's, and the distance from where it lies now is added to the anchored position. The
// value is not clamped.
void ScrollRect::SetAxis(int axis, float value, bool notify) {
  GameObject* c = content.get();
  if (!c) return;
  const Rect view = viewBounds();
  const Rect bounds = contentBounds();
  const float spare = axis == 0 ? bounds.width - view.width : bounds.height - view.height;
  const float wantedMin = (axis == 0 ? view.xMin() : view.yMin()) - value * std::max(spare, 0.0f);
  const float move = wantedMin - (axis == 0 ? bounds.xMin() : bounds.yMin());
  Vector2 position = c->transform().anchoredPosition();
  Put(position, axis, Get(position, axis) + move);
  SetContentPosition(position, notify);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxis(0, position.x, false);
  SetAxis(1, position.y, true);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value, true); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value, true); }
void ScrollRect::SetNormalizedPositionWithoutNotify(Vector2 position) {
  SetAxis(0, position.x, false);
  SetAxis(1, position.y, false);
}

void ScrollRect::SetContentPosition(Vector2 anchored, bool notify) {
  GameObject* c = content.get();
  if (!c) return;
  const Vector2 before = c->transform().anchoredPosition();
  if (!horizontal) anchored.x = before.x;
  if (!vertical) anchored.y = before.y;
  if (anchored == before) return;
  c->transform().SetAnchoredPosition(anchored);
  // Raised after the move, so listeners read the new position; an unchanged position has already
  // returned above.
  if (notify) onValueChanged.Invoke(normalizedPosition());
}

// Converts the pointer position without testing whether it lies inside, so a drag carries on
// outside the view.
bool ScrollRect::PointerInView(const PointerEventData& data, Vector2& local) const {
  return UiGeometry::WorldToLocal(View()->transform(), data.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  GameObject* c = content.get();
  if (!isActiveAndEnabled() || !c) return;
  // The drag starts where the pointer went down, so the content follows the finger exactly.
  Vector2 local;
  PointerEventData start = data;
  start.position = data.pressPosition;
  if (!PointerInView(start, local)) return;
  pointerStart_ = local;
  contentStart_ = c->transform().anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  GameObject* c = content.get();
  if (!dragging_ || !isActiveAndEnabled() || !c) return;
  Vector2 local;
  if (!PointerInView(data, local)) return;
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 current = c->transform().anchoredPosition();
  // CalculateOffset expects a step from where the content is now, hence the difference. Adding its
  // result puts the content exactly at its end; Elastic then gives back the damped part of the
  // pull.
  const Vector2 offset = CalculateOffset(position - current);
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = viewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData&, Vector2 scroll) {
  GameObject* c = content.get();
  if (!isActiveAndEnabled() || !c) return;
  Vector2 delta{scroll.x, -scroll.y};  // the wheel turned up shows what lies above
  if (vertical && !horizontal && delta.y == 0) delta = {0, delta.x};
  Vector2 position = c->transform().anchoredPosition() + delta * scrollSensitivity;
  // Wheel steps stop at the ends even in Elastic mode, leaving no pull to spring back from.
  if (movementType == MovementType::Clamped || movementType == MovementType::Elastic) {
    position += CalculateOffset(position - c->transform().anchoredPosition());
  }
  SetContentPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Keeps a later enable from measuring a move made while disabled as speed.
  hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
  GameObject* c = content.get();
  Scene* s = scene();
  if (!c || !s) return;
  const float dt = s->deltaTime();
  if (dt <= 0) return;
  const Vector2 offset = CalculateOffset({});
  Vector2 position = c->transform().anchoredPosition();
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    for (int axis = 0; axis < 2; ++axis) {
      float speed = Get(velocity_, axis);
      if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
        const float p = Get(position, axis);
        Put(position, axis, SmoothDamp(p, p + Get(offset, axis), speed, elasticity, dt));
        if (std::fabs(speed) < 1) speed = 0;
      } else if (inertia) {
        // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000 falls
        // to 135 after one second whatever the frame length. Below 1 unit per second it snaps to
        // 0, which ends the coasting.
        speed *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::fabs(speed) < 1) speed = 0;
        Put(position, axis, Get(position, axis) + speed * dt);
      } else {
        speed = 0;
      }
      Put(velocity_, axis, speed);
    }
    if (movementType == MovementType::Clamped) {
      const Vector2 clamp = CalculateOffset(position - c->transform().anchoredPosition());
      position += clamp;
      if (clamp.x != 0) velocity_.x = 0;
      if (clamp.y != 0) velocity_.y = 0;
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    SetContentPosition(position);
  }
  position = c->transform().anchoredPosition();
  if (dragging_ && inertia) {
    if (hasPrevious_) {
      const Vector2 measured = (position - previousPosition_) / dt;
      // Smooths uneven pointer steps: at 0.02 s a fifth of the gap is closed, so from rest a
      // measured 500 gives 100. Holding still measures 0 and drains the speed, so a late release
      // does not fling the content. The cap at 1 keeps long frames from overshooting.
      const float k = std::min(1.0f, dt * 10);
      velocity_ = velocity_ + (measured - velocity_) * k;
    }
  }
  // Stored whether dragging or not, so the first measurement of a drag does not reach back to the
  // previous drag.
  previousPosition_ = position;
  hasPrevious_ = true;
}

}  // namespace engine
