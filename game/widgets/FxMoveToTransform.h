#pragma once
// Moves its object in a straight line to another object at 1000 units per second, following
// it if it moves, optionally taking over its scale on the way; then calls the caller back and
// removes itself.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace plateful {

class FxMoveToTransform : public engine::Component {
  PLATEFUL_COMPONENT(FxMoveToTransform, engine::Component)

  static constexpr float kUnitsPerSecond = 1000;

  // Adds the effect to `go` and returns it. A destination at the object's own place finishes
  // in the first frame.
  static FxMoveToTransform* Begin(engine::GameObject* go, engine::GameObject* destination,
                                  std::function<void()> doWhenDone);

  // Also move the local scale to the destination's.
  bool scaleAsWell = false;

  void VisitRefs(engine::RefVisitor& v) { v(targetTransform); }

 protected:
  // Every frame: advances along the line to the destination's present place.
  void Update() override;

 private:
  std::function<void()> doWhenDone;
  float progress = 0;
  float speedFactor = 2;
  engine::Vector2 departure;
  engine::Ref<engine::GameObject> targetTransform;
  engine::Vector2 startScale;
  // The destination's last place and scale, kept for a destination that is destroyed meanwhile.
  engine::Vector3 lastTargetPosition_;
  engine::Vector3 lastTargetScale_;
  bool done_ = false;
};

}  // namespace plateful
