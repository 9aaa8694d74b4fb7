#include "game/widgets/FxScaleCycle.h"

#include "engine/core/Scene.h"
#include "game/widgets/Draggable.h"

namespace plateful {

FxScaleCycle* FxScaleCycle::Begin(engine::GameObject* go, float finalScale, std::function<void()> doWhenDone) {
  if (!go) return nullptr;
  auto* fx = go->AddComponent<FxScaleCycle>();
  if (!fx) return nullptr;
  fx->initialScale = go->transform().localScale().x;
  fx->maxScale = 2 * fx->initialScale;
  fx->finalScale = finalScale;
  fx->startTime = go->scene() ? static_cast<float>(go->scene()->time()) : 0.0f;
  fx->doWhenDone = std::move(doWhenDone);
  return fx;
}

void FxScaleCycle::Update() {
  Super::Update();
  if (done_) return;
  // A duration of 0 or less ends the pulse at once.
  const float elapsed = static_cast<float>(scene()->time()) - startTime;
  const float t = duration > 0 ? elapsed / duration : 2.0f;
  if (t > 1) {
    done_ = true;
    if (doWhenDone) doWhenDone();
    Destroy(this);
    return;
  }
  const float scale = t < 0.5f ? initialScale + 2 * t * (maxScale - initialScale)
                               : finalScale + (1 - 2 * (t - 0.5f)) * (maxScale - finalScale);
  transform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

void FxScaleCycle::OnDestroy() {
  const engine::Vector3 scale(finalScale, finalScale, finalScale);
  // An item's final scale goes through its logging setter, so that a replay knows it; not when
  // the item itself is going (its screen closes).
  Draggable* item = GetComponent<Draggable>();
  if (item && gameObject()->activeInHierarchy()) {
    item->SetLocalScale(scale);
  } else {
    transform().SetLocalScale(scale);
  }
  Super::OnDestroy();
}

}  // namespace plateful
