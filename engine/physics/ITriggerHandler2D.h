#pragma once
// Implemented by components that want to know when their object's box trigger starts or stops
// overlapping another collider.

namespace engine {

class BoxCollider2D;

class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  // Called (on every handler of both objects) in the trigger pass after the frame step in which
  // two enabled colliders, at least one a trigger, began to overlap.
  virtual void OnTriggerEnter2D(BoxCollider2D& other) = 0;
  // Called when they stop overlapping, or at once when either collider or its object is
  // disabled or destroyed.
  virtual void OnTriggerExit2D(BoxCollider2D& other) = 0;
};

}  // namespace engine
