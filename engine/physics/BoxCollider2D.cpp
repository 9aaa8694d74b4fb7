/*
 * Turns a box into four world corners, tests two such boxes for overlap, and answers questions
 * about the contacts that Physics2D records. Overlaps looks only at geometry; enabled state and
 * the trigger flag are left to the caller. Disabling the collider ends its contacts through
 * Physics2D::EndContact, which updates both sides.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"

namespace engine {

// Copies field by field: a new field must be added here too, or clones get its default.
BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Component(other), size(other.size), offset(other.offset), isTrigger(other.isTrigger) {}

std::array<Vector2, 4> BoxCollider2D::WorldCorners() const {
  const Affine2D m = transform().localToWorldMatrix();
  // A negative size gives the same box as a positive one. Size (100, 40) at offset (10, 0) spans x
  // -40 to 60 and y -20 to 20 before the transform.
  const Vector2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
  return {m.Apply({offset.x - h.x, offset.y - h.y}), m.Apply({offset.x - h.x, offset.y + h.y}),
          m.Apply({offset.x + h.x, offset.y + h.y}), m.Apply({offset.x + h.x, offset.y - h.y})};
}

namespace {

// Separating-axis test of two convex quadrilaterals: they overlap unless an edge normal of
// either separates them. Touching edges do not count as overlap.
bool Separated(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b) {
  for (const auto* quad : {&a, &b}) {
    for (size_t i = 0; i < 4; ++i) {
      const Vector2 edge = (*quad)[(i + 1) % 4] - (*quad)[i];
      const Vector2 axis{-edge.y, edge.x};
      // An edge scaled down to a point has no normal; on a zero axis every projection is 0, and 0
      // <= 0 would report any two boxes as separated.
      if (axis.x == 0 && axis.y == 0) continue;
      float aMin = INFINITY, aMax = -INFINITY, bMin = INFINITY, bMax = -INFINITY;
      for (Vector2 p : a) {
        const float d = p.x * axis.x + p.y * axis.y;
        aMin = std::min(aMin, d);
        aMax = std::max(aMax, d);
      }
      for (Vector2 p : b) {
        const float d = p.x * axis.x + p.y * axis.y;
        bMin = std::min(bMin, d);
        bMax = std::max(bMax, d);
      }
      // Spans 0 to 100 and 100 to 200 only touch, and count as separated.
      if (aMax <= bMin || bMax <= aMin) return true;
    }
  }
  return false;
}

}  // namespace

bool BoxCollider2D::Overlaps(const BoxCollider2D& other) const {
  if (size.x == 0 || size.y == 0 || other.size.x == 0 || other.size.y == 0) return false;
  return !Separated(WorldCorners(), other.WorldCorners());
}

std::vector<BoxCollider2D*> BoxCollider2D::contacts() const {
  std::vector<BoxCollider2D*> out;
  for (const auto& c : contacts_) {
    if (BoxCollider2D* p = c.get()) out.push_back(p);
  }
  return out;
}

bool BoxCollider2D::IsTouching(const BoxCollider2D& other) const {
  return std::any_of(contacts_.begin(), contacts_.end(),
                     [&](const Ref<BoxCollider2D>& c) { return c.get() == &other; });
}

void BoxCollider2D::OnDisable() {
  // Each ended contact tells both sides; the list is copied since callbacks may change it.
  const auto touching = contacts();
  for (BoxCollider2D* other : touching) {
    // An earlier exit callback may have ended this contact already; the check avoids a second
    // exit.
    if (IsTouching(*other)) Physics2D::EndContact(*this, *other);
  }
  contacts_.clear();
}

}  // namespace engine
