#include "game/minigames/scalegame/ScaleTray.h"

#include "engine/io/Debug.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"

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
    for (int i = 0; prototype && i < count; ++i) {
      engine::GameObject* copy = Instantiate(prototype, c);
      if (!copy) continue;
      copy->SetName(prototype->name());
      copy->SetActive(true);
      Utils::ResetTransform(copy->transform());
    }
  }
  if (engine::Text* l = label.get()) l->SetText(text);
}

}  // namespace plateful
