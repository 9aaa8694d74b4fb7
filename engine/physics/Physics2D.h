#pragma once
// Physics2D: the trigger pass, run once per frame by the frame driver after the scene's frame
// step. It tests every pair of enabled colliders on active objects (at least one a trigger) and
// compares with the contacts of the previous pass: ended contacts first (exits), then new ones
// (enters). Exits go by the first collider in tree order, then by the order its contacts began;
// enters by pairs in tree order of the first collider, then of the second — the same order on
// every run. Each callback goes to every active, enabled
// ITriggerHandler2D on the collider's object, in component order: first to the first collider's
// object (told about the second), then to the second's.

#include "engine/core/Scene.h"

namespace engine {

class BoxCollider2D;

class Physics2D {
 public:
  static void UpdateTriggers(Scene& scene);

 private:
  friend class BoxCollider2D;
  static void Notify(BoxCollider2D& a, BoxCollider2D& b, bool enter);
  static void EndContact(BoxCollider2D& a, BoxCollider2D& b);
};

}  // namespace engine
