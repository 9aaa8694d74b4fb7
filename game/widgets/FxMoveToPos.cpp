/*
 * Moves an object along a fixed line by a fraction, progress, that runs from 0 to 1. Begin only
 * stores the request. The first Update measures the line, and the one that brings progress to 1
 * calls back and ends the effect.
 */
#include "game/widgets/FxMoveToPos.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace plateful {

FxMoveToPos* FxMoveToPos::Begin(engine::GameObject* go, engine::Vector2 destination, bool local,
                                std::function<void()> doWhenDone) {
  if (!go) return nullptr;
  auto* fx = go->AddComponent<FxMoveToPos>();
  if (!fx) return nullptr;
  fx->destination = destination;
  fx->local = local;
  fx->doWhenDone = std::move(doWhenDone);
  return fx;
}

engine::Vector2 FxMoveToPos::CurrentPoint() const {
  return local ? transform().localPosition().xy() : transform().position().xy();
}

void FxMoveToPos::Update() {
  Super::Update();
  if (done_) return;
  if (!measured_) {
    measured_ = true;
    departure = CurrentPoint();
    const float distance = (destination - departure).Length();
    if (distance != 0) {
      // Progress per second: a distance of 500 gives 1000 / 500 = 2, so the move takes half a
      // second.
      speedFactor = kUnitsPerSecond / distance;
    } else {
      progress = 1;
    }
  }
  progress = std::min(progress + scene()->deltaTime() * speedFactor, 1.0f);
  const engine::Vector3 point(departure + (destination - departure) * progress);
  if (local) {
    transform().SetLocalPosition(point);
  } else {
    transform().SetPosition(point);
  }
  if (progress >= 1) {
    done_ = true;
    if (doWhenDone) doWhenDone();
    Destroy(this);
  }
}

}  // namespace plateful
