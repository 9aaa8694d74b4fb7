/*
 * Makes live screens by cloning templates that sit below one store object, which is reached
 * through GameServices. A tap passes through CreateInstanceForTap, which checks it against
 * ScreenStack and then uses the same lookup by class name as the other ways in. The clone ends up
 * switched on at the scene's root; putting it on the stack is not done here. RebuildAll works on
 * the templates themselves and depends on ScreenSizeManager for its permission.
 */
#include "game/screens/ScreenPrefabManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Ref.h"
#include "engine/io/Debug.h"
#include "game/core/GameServices.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/screens/ScreenStack.h"

namespace plateful {

ScreenPrefabManager* ScreenPrefabManager::instance() {
  GameServices* services = GameServices::current();
  // Without services there is no store, which screens() turns into an empty list, so
  // CreateInstance then reports the type as not found.
  return services ? services->screenPrefabManager() : nullptr;
}

std::vector<ScreenBase*> ScreenPrefabManager::screens() {
  ScreenPrefabManager* store = instance();
  return store ? store->gameObject()->GetComponentsInDirectChildren<ScreenBase>() : std::vector<ScreenBase*>{};
}

ScreenBase* ScreenPrefabManager::CreateInstance(std::string_view screenTypeName) {
  for (ScreenBase* screen : screens()) {
    if (screen->TypeName() != screenTypeName) continue;
    auto* clone = Instantiate(screen, nullptr);
    if (!clone) return nullptr;
    // At the root the clone keeps the template's place on screen, which the stack then keeps.
    clone->transform().SetPosition(screen->transform().position());
    clone->gameObject()->SetName(screen->gameObject()->name());
    clone->gameObject()->SetActive(true);
    return clone;
  }
  engine::Debug::LogError("Cant find screen of type:" + std::string(screenTypeName));
  return nullptr;
}

ScreenBase* ScreenPrefabManager::CreateInstanceForTap(std::string_view screenTypeName,
                                                      const engine::Component& tapped) {
  // The screen the last tap opened, until it is destroyed.
  static engine::Ref<ScreenBase> openedByTap;
  const std::vector<ScreenBase*> stack = ScreenStack::screens();
  const auto onStack = [&stack](const ScreenBase* screen) {
    return std::find(stack.begin(), stack.end(), screen) != stack.end();
  };
  // The test is "alive but not on the stack", so a screen that was popped and is not yet destroyed
  // holds back a tap as well.
  if (ScreenBase* pending = openedByTap.get(); pending && !onStack(pending)) {
    engine::Debug::Log("Tap on " + tapped.name() + " ignored: " + pending->name() + " is still opening");
    return nullptr;
  }
  const ScreenBase* own = tapped.GetComponentInParent<ScreenBase>(true);
  // A component with no ScreenBase above it has no screen of its own and passes this check.
  if (own && own != ScreenStack::top()) {
    engine::Debug::Log("Tap on " + tapped.name() + " ignored: its screen " + own->name() + " is not on top");
    return nullptr;
  }
  ScreenBase* opened = CreateInstance(screenTypeName);
  // A failed creation stores nullptr, so it does not block the next tap.
  openedByTap = opened;
  return opened;
}

ScreenBase* ScreenPrefabManager::CreateInstance(const ScreenBase* screen) {
  if (!screen) return nullptr;
  // Only the class name is used, so the new screen starts from the template and takes over nothing
  // from `screen`.
  return CreateInstance(screen->TypeName());
}

bool ScreenPrefabManager::canRebuild() { return ScreenSizeManager::isAtReferenceResolution(); }

void ScreenPrefabManager::RebuildAll() {
  if (!canRebuild()) {
    const engine::Vector2 r = ScreenSizeManager::referenceResolution;
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(r.x), static_cast<double>(r.y));
    engine::Debug::LogError(std::string("Only rebuild at reference resolution ") + text);
    return;
  }
  ScreenPrefabManager* store = instance();
  if (!store) return;
  for (ScreenBase* screen : store->GetComponentsInChildren<ScreenBase>(true)) {
    engine::GameObject* object = screen->gameObject();
    // This is the object's own switch, put back after the rebuild so that a switched-off template
    // stays off.
    const bool wasActive = object->activeSelf();
    object->SetActive(true);
    screen->Rebuild();
    object->SetActive(wasActive);
  }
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
