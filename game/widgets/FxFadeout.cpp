/*
 * Counts a canvas group's alpha down to zero: Begin notes the starting alpha, Update lowers it and
 * ends the effect, and OnDestroy writes the noted alpha back.
 */
#include "game/widgets/FxFadeout.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Utils.h"

namespace plateful {

FxFadeout* FxFadeout::Begin(engine::GameObject* go, std::function<void()> doWhenDone) {
  if (!go) return nullptr;
  auto* fx = go->AddComponent<FxFadeout>();
  if (!fx) return nullptr;
  fx->canvasGroup = Utils::GetOrAddComponent<engine::CanvasGroup>(go);
  fx->initialAlpha = fx->canvasGroup ? fx->canvasGroup->alpha : 1.0f;
  fx->doWhenDone = std::move(doWhenDone);
  return fx;
}

void FxFadeout::Update() {
  Super::Update();
  if (done_) return;
  engine::CanvasGroup* group = canvasGroup.get();
  // Falls by 1 a second whatever the start, so a group at 0.5 is done in half a second.
  if (group) group->alpha -= scene()->deltaTime();
  if (!group || group->alpha <= 0) {
    done_ = true;
    if (doWhenDone) doWhenDone();
    Destroy(this);
  }
}

void FxFadeout::OnDestroy() {
  if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = initialAlpha;
  Super::OnDestroy();
}

}  // namespace plateful
