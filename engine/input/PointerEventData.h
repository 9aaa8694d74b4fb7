#pragma once
// What a pointer handler is told about the pointer (a mouse or one finger).
//
// Positions and movements are in the canvas units of the root canvas the receiving object lies
// in (layout space: origin bottom-left, y up), so a drag handler can add `delta` to a world
// position directly. `screenPosition` is the same point in window pixels (origin top-left, y down).

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
  int64_t pointerId = -1;  // -1: the mouse; otherwise an SDL finger id
  Vector2 position;        // canvas units
  Vector2 delta;           // canvas units moved since the previous event of this pointer
  Vector2 pressPosition;   // canvas units, where the pointer went down
  Vector2 screenPosition;  // window pixels
  bool dragging = false;
  bool eligibleForClick = false;
  Ref<GameObject> pointerEnter;     // the object under the pointer (the hit graphic's)
  Ref<GameObject> pointerPress;     // the object that took the pointer down (or would take the click)
  Ref<GameObject> pointerDrag;      // the object that takes the drag, if any
  Ref<GameObject> rawPointerPress;  // the hit graphic's object at pointer down
};

}  // namespace engine
