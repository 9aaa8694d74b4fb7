#pragma once
// Lifecycle: the engine's walks that call components' lifecycle steps when objects are switched,
// moved, given components or destroyed. The order it follows is documented in Component.h.
// Internal to the core; game code goes through GameObject, Component and Object.

#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

class Lifecycle {
 public:
  // Brings `object`'s subtree in line after its own flag or its parent changed: Awake and
  // OnEnable for what became active, OnDisable for what stopped being.
  static void RefreshActive(GameObject& object);
  // For a component just attached: Awake and OnEnable when its object is active in a scene.
  static void Attach(Component& component);
  static void SetEnabled(Component& component, bool enabled);
  static void DestroyObject(GameObject& object);
  static void DestroyComponent(Component& component);

 private:
  static void Activate(GameObject& object);
  static void Deactivate(GameObject& object);
  static void RunEnable(Component& component);
  static void SetFlags(GameObject& object, bool active);
  static void CollectActivating(GameObject& object, std::vector<GameObject*>& list);
  static void CollectDeactivating(GameObject& object, std::vector<GameObject*>& list);
  static void MarkDestroying(GameObject& object, std::vector<GameObject*>& list);
  static void ReleaseHandles(GameObject& object);
};

}  // namespace engine::detail
