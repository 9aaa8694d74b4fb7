#include "game/minigames/scalegame/ScaleTray.h"

#include "engine/io/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/widgets/Draggable.h"

namespace plateful {

void ScaleTray::InitComponents() {
  container = gameObject()->FindDescendant(containerName, true);
  if (!container)
    engine::Debug::LogError("ScaleTray " + gameObject()->name() + " has no " + std::string(containerName));
  label = GetComponentInChildren<engine::Text>(true);
}

void ScaleTray::Populate(const engine::GameObject* prototype, int count, const std::string& text) {
  if (engine::GameObject* c = container.get()) {
    while (c->childCount() > 0) {
      engine::GameObject* child = c->GetChild(0);
      child->SetParent(nullptr, true);
      Destroy(child);
    }
    // The copies are made switched off and lose their draggables before they ever start: as
    // pictures on the tray they must neither log under the food's name nor be picked up.
    engine::GameObject* staging =
        prototype && count > 0 ? engine::GameObject::Create("TrayCopies", gameObject()) : nullptr;
    if (staging) staging->SetActive(false);
    for (int i = 0; staging && i < count; ++i) {
      engine::GameObject* copy = Instantiate(prototype, staging);
      if (!copy) continue;
      copy->SetName(prototype->name());
      for (Draggable* draggable : copy->GetComponentsInChildren<Draggable>(true)) DestroyImmediate(draggable);
      if (auto* group = copy->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
      copy->SetActive(true);
      copy->SetParent(c, false);
      Utils::ResetTransform(copy->transform());
    }
    if (staging) DestroyImmediate(staging);
  }
  if (engine::Text* l = label.get()) l->SetText(text);
}

}  // namespace plateful
