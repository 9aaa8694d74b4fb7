/*
 * Carries an object to another one by blending from a fixed departure point to the target's latest
 * place. Begin records the start and sets the pace, and Update refreshes the target's place and
 * scale while it exists. At progress 1 the result is logged for a draggable item, then the
 * callback runs and the effect goes.
 */
#include "game/widgets/FxMoveToTransform.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/widgets/Draggable.h"

namespace plateful {

namespace {
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * t; }
}  // namespace

FxMoveToTransform* FxMoveToTransform::Begin(engine::GameObject* go, engine::GameObject* destination,
                                            std::function<void()> doWhenDone) {
  if (!go) return nullptr;
  auto* fx = go->AddComponent<FxMoveToTransform>();
  if (!fx) return nullptr;
  fx->doWhenDone = std::move(doWhenDone);
  fx->targetTransform = destination;
  fx->departure = go->transform().position().xy();
  fx->startScale = go->transform().localScale().xy();
  // Without a destination the object's own place is the target, so the distance is 0 and the
  // effect ends in its first Update.
  fx->lastTargetPosition_ = destination ? destination->transform().position() : go->transform().position();
  fx->lastTargetScale_ = destination ? destination->transform().localScale() : go->transform().localScale();
  const float distance = (fx->lastTargetPosition_.xy() - fx->departure).Length();
  if (distance != 0) {
    // The pace is fixed here: a target 250 away gives 4 a second, so the move takes a quarter of a
    // second even if the target moves further off.
    fx->speedFactor = kUnitsPerSecond / distance;
  } else {
    fx->progress = 1;
  }
  return fx;
}

void FxMoveToTransform::Update() {
  Super::Update();
  if (done_) return;
  progress = std::min(progress + scene()->deltaTime() * speedFactor, 1.0f);
  if (engine::GameObject* target = targetTransform.get()) {
    lastTargetPosition_ = target->transform().position();
    lastTargetScale_ = target->transform().localScale();
  }
  transform().SetPosition(Lerp(engine::Vector3(departure), lastTargetPosition_, progress));
  if (scaleAsWell) transform().SetLocalScale(Lerp(engine::Vector3(startScale), lastTargetScale_, progress));
  if (progress >= 1) {
    done_ = true;
    // An item's final place (and scale) goes through its logging setters, for the replay.
    if (Draggable* item = GetComponent<Draggable>()) {
      item->SetWorldPos(transform().position());
      if (scaleAsWell) item->SetLocalScale(transform().localScale());
    }
    if (doWhenDone) doWhenDone();
    Destroy(this);
  }
}

}  // namespace plateful
