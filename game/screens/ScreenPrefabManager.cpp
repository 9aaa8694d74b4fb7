#include "game/screens/ScreenPrefabManager.h"

#include <string>

#include "engine/io/Debug.h"
#include "game/core/SceneSingleton.h"
#include "game/screens/ScreenBase.h"

namespace plateful {

ScreenPrefabManager* ScreenPrefabManager::instance() {
  static engine::Ref<ScreenPrefabManager> cached;
  return FindCachedInScene(cached, true);
}

std::vector<ScreenBase*> ScreenPrefabManager::screens() {
  std::vector<ScreenBase*> list;
  if (ScreenPrefabManager* store = instance()) {
    engine::GameObject* object = store->gameObject();
    for (int i = 0; i < object->childCount(); ++i) {
      if (auto* screen = object->GetChild(i)->GetComponent<ScreenBase>()) list.push_back(screen);
    }
  }
  return list;
}

ScreenBase* ScreenPrefabManager::CreateInstance(std::string_view screenTypeName) {
  for (ScreenBase* screen : screens()) {
    if (screen->TypeName() != screenTypeName) continue;
    auto* clone = Instantiate(screen, nullptr);
    if (!clone) return nullptr;
    clone->gameObject()->SetName(screen->gameObject()->name());
    clone->gameObject()->SetActive(true);
    return clone;
  }
  engine::Debug::LogError("Cant find screen of type:" + std::string(screenTypeName));
  return nullptr;
}

void ScreenPrefabManager::Awake() {
  Super::Awake();
  gameObject()->SetActive(false);
}

void ScreenPrefabManager::Start() {
  Super::Start();
  gameObject()->SetActive(false);
}

}  // namespace plateful
