#pragma once
// The interfaces through which components receive pointer events. A component implements the
// ones it needs; the event system finds, from the hit object up the tree, the nearest object with
// an active, enabled component implementing the event's interface, and calls every such
// component on that object in component order.

#include "engine/input/PointerEventData.h"

namespace engine {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  // Called when the pointer comes over the object or one of its descendants.
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  // Called when the pointer leaves the object and all its descendants (a finger that lifts leaves).
  virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  // Called when a button or finger goes down over the object.
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // Called on the object that took the pointer down when it goes up (wherever it is then), or
  // when a drag of another object begins and takes the pointer over.
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  // Called when the pointer goes up over the object it went down on, without a drag between.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  // Called at pointer down on the object that would take a drag, before any drag starts.
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  // Called once when the pointer has moved past the drag threshold since going down.
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // Called for every movement of the pointer while dragging (the first right after OnBeginDrag).
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  // Called when the pointer goes up after a drag began (after OnDrop on the drop target).
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  // Called on the object under the pointer when a drag ends over it.
  virtual void OnDrop(PointerEventData& data) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  // Called on the object under the mouse when the wheel turns; `scroll` in wheel steps, y up.
  virtual void OnScroll(PointerEventData& data, Vector2 scroll) = 0;
};

// Asked during hit tests: whether a point inside the graphic's rectangle counts as a hit.
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  // Called for each hit test that falls in the rectangle of a graphic on the same object;
  // `screenPoint` is in window pixels.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};

}  // namespace engine
