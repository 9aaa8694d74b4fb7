#pragma once
// Lookups and edits in the scene tree: components by object name or subtree, child indices,
// emptying an object and resetting a transform.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace plateful {

class SceneTreeUtils {
 public:
  // Among `c`'s object and its descendants, the first T on an object named exactly `name`.
  template <class T>
  static T* GetChildComponentByName(const engine::Component* c, std::string_view name, bool includeInactive = false) {
    return engine::GetChildComponentByName<T>(c, name, includeInactive);
  }
  // The T components of `parent`'s own object, followed by those of its active subtree, which
  // starts with the object itself again (so its own components appear twice).
  template <class T>
  static std::vector<T*> GetComponentsIncludingChildren(const engine::Component* parent);
  // The T components of `root` and its descendants whose objects are switched on as seen from
  // `root` (the flags above it are not asked), depth-first in child order. For a live screen
  // that is its active subtree; for a template below the switched-off store it is the subtree
  // the screen will have active once cloned.
  template <class T>
  static std::vector<T*> GetComponentsInActiveSubtree(const engine::GameObject* root);
  template <class T>
  static T* GetOrAddComponent(engine::GameObject* obj) {
    if (T* found = obj->GetComponent<T>()) return found;
    return obj->AddComponent<T>();
  }
  // Index of `child` among `parent`'s direct children; -1 when it is not one.
  static int GetChildIdx(const engine::GameObject* parent, const engine::GameObject* child);
  // Detaches and destroys (at the end of the frame) every child of `c`'s object.
  static void RemoveAllChildren(const engine::Component* c);
  static void ResetTransform(engine::RectTransform& t);
  // The object named `name` at the current scene's top or below one of its roots (inactive ones
  // included); `cache` keeps it for the next call while it lives in that scene. Null when none.
  static engine::GameObject* FindInCurrentScene(std::string_view name, engine::Ref<engine::GameObject>& cache);
};

template <class T>
std::vector<T*> SceneTreeUtils::GetComponentsIncludingChildren(const engine::Component* parent) {
  std::vector<T*> found = parent->GetComponents<T>();
  for (T* t : parent->GetComponentsInChildren<T>(false)) found.push_back(t);
  return found;
}

template <class T>
std::vector<T*> SceneTreeUtils::GetComponentsInActiveSubtree(const engine::GameObject* root) {
  std::vector<T*> found;
  if (!root) return found;
  for (T* t : root->GetComponents<T>()) found.push_back(t);
  for (int i = 0; i < root->childCount(); ++i) {
    const engine::GameObject* child = root->GetChild(i);
    if (!child->activeSelf()) continue;
    for (T* t : GetComponentsInActiveSubtree<T>(child)) found.push_back(t);
  }
  return found;
}

}  // namespace plateful
