#pragma once
// Moves its object in a straight line to a fixed point at 1000 units per second, in world or
// (local) parent coordinates, then calls the caller back and removes itself. The start is
// taken in the effect's first frame.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace plateful {

class FxMoveToPos : public engine::Component {
  PLATEFUL_COMPONENT(FxMoveToPos, engine::Component)

  static constexpr float kUnitsPerSecond = 1000;

  static FxMoveToPos* Begin(engine::GameObject* go, engine::Vector2 destination, bool local,
                            std::function<void()> doWhenDone);

 protected:
  // Every frame: advances along the line; the first frame measures it.
  void Update() override;

 private:
  engine::Vector2 CurrentPoint() const;

  std::function<void()> doWhenDone;
  float progress = 0;
  float speedFactor = 2;
  engine::Vector2 departure;
  engine::Vector2 destination;
  bool local = false;
  bool measured_ = false;
  bool done_ = false;
};

}  // namespace plateful
