#pragma once
// BoxCollider2D: a box in its object's rect space — `size` centred at `offset` from the object's
// pivot (layout units, before the object's scale and rotation) — used for trigger contacts. Two
// enabled colliders touch when their world boxes overlap (an oriented-box test, so turned and
// scaled objects work) and at least one is a trigger; see Physics2D.
//
// A collider keeps the list of colliders it touches. Disabling it (or its object, or destroying
// either) ends every contact at once with exit callbacks on both sides.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class BoxCollider2D : public Component {
  PLATEFUL_COMPONENT(BoxCollider2D, Component)

  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D& other);

  Vector2 size{100, 100};
  Vector2 offset;
  bool isTrigger = true;

  // The box's corners in world space (bottom-left, top-left, top-right, bottom-right).
  std::array<Vector2, 4> WorldCorners() const;
  bool Overlaps(const BoxCollider2D& other) const;
  // The colliders it touches now, in the order the contacts began.
  std::vector<BoxCollider2D*> contacts() const;
  bool IsTouching(const BoxCollider2D& other) const;

 protected:
  void OnDisable() override;

 private:
  friend class Physics2D;
  // Contacts are engine state: a clone starts without any.
  std::vector<Ref<BoxCollider2D>> contacts_;
};

}  // namespace engine
