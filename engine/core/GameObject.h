#pragma once
// GameObject: a named node of the scene tree. It owns its children and its components (in
// order), has an own active flag and a rect transform. See Component.h for the lifecycle that
// switching, adding, moving and destroying objects drives.
//
// Queries return raw pointers that are valid for the current call; keep a Ref<T> instead.
// "Active only" searches skip objects that are switched off or lie below a switched-off object;
// queries do not look at the components' own enabled flags.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new, active object: the last child of `parent`, or the last root of the current scene.
  // Logs an error and returns nullptr when there is no scene, or the parent is being destroyed.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // The root of a tree outside every scene, owned by the caller: a template that loaders keep
  // and Instantiate copies into a scene. Its components never run (no lifecycle, no frames).
  static std::unique_ptr<GameObject> CreateDetached(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The scene the object lives in; nullptr for a detached tree.
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  // The object and all its ancestors are switched on.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  RectTransform& transform() { return transform_; }
  const RectTransform& transform() const { return transform_; }

  // --- Tree ---
  GameObject* parent() const { return parent_; }
  // Moves the object to the end of `parent`'s children (nullptr: the end of its scene's roots).
  // With worldPositionStays the world position, rotation and scale are kept; without it the
  // stored local values are. Refused with an error for cycles, moves between scenes or out of a
  // detached tree, and objects being destroyed.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr, with an error, when out of range.
  GameObject* GetChild(int index) const;
  // Position among the siblings (the scene's roots for a root object).
  int GetSiblingIndex() const;
  // Clamped to the siblings' range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // True when `ancestor` is this object or one of its ancestors.
  bool IsChildOf(const GameObject* ancestor) const;
  // A direct child by exact name ("Caption"), or a descendant by slash path ("Panel/Buttons/Ok");
  // active or not. nullptr when any step is missing.
  GameObject* Find(std::string_view path) const;
  // The first object named exactly `name` below this one, the object itself excluded:
  // depth-first in child order (a child, then its subtree, then its next sibling). Active only
  // means active in the hierarchy: nothing at all when this object is switched off or below a
  // switched-off one.
  GameObject* FindDescendant(std::string_view name, bool includeInactive = false) const;

  // --- Components ---
  // Adds a new T; on an active object its Awake and OnEnable run before this returns. nullptr
  // when the object is being destroyed, or when the component's Awake destroyed it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // Adds a component by class name (see TypeRegistry); nullptr with an error for unknown names.
  Component* AddComponent(std::string_view typeName);
  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const;
  // The first component whose class is, or derives from, the named class.
  Component* GetComponent(std::string_view typeName) const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }
  // The T components of the direct children, child by child (switched-off ones included) and
  // in component order on each; neither this object's own nor those further down.
  template <class T>
  std::vector<T*> GetComponentsInDirectChildren() const {
    std::vector<T*> found;
    for (const auto& child : children_) child->AppendComponents(found);
    return found;
  }
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    return FindInTree<T>(includeInactive, nullptr);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    if (includeInactive || activeInHierarchy_) CollectInTree(includeInactive, found);
    return found;
  }
  // This object first, then its ancestors up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // Among this object and its descendants (depth-first, child order), the first T whose object
  // is named exactly `name`.
  template <class T>
  T* GetChildComponentByName(std::string_view name, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    return FindInTree<T>(includeInactive, &name);
  }

 private:
  friend class Component;
  friend class Scene;
  friend class detail::Lifecycle;
  friend class detail::Cloner;

  GameObject(std::string name, Scene* scene);
  // Takes the object out of its parent's children (or its scene's roots) and hands it over.
  std::unique_ptr<GameObject> DetachOwned();
  std::vector<std::unique_ptr<GameObject>>* siblings() const;
  Component* AttachComponent(std::unique_ptr<Component> component);
  std::unique_ptr<Component> RemoveComponent(const Component* component);
  GameObject* FindChild(std::string_view name) const;

  template <class T>
  void AppendComponents(std::vector<T*>& found) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
  }
  template <class T>
  T* FindInTree(bool includeInactive, const std::string_view* name) const {
    if (!name || name_ == *name) {
      if (T* t = GetComponent<T>()) return t;
    }
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* t = child->FindInTree<T>(includeInactive, name)) return t;
    }
    return nullptr;
  }
  template <class T>
  void CollectInTree(bool includeInactive, std::vector<T*>& found) const {
    AppendComponents(found);
    for (const auto& child : children_) {
      if (includeInactive || child->activeSelf_) child->CollectInTree(includeInactive, found);
    }
  }

  std::string name_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform transform_{this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;  // DestroyImmediate has begun on this object or an ancestor
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component class");
  static_assert(std::is_same_v<typename T::Self, T>, "declare the class with PLATEFUL_COMPONENT(Class, BaseClass)");
  return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

// Free form of the lookup by object name, for code that holds a root object or component.
template <class T>
T* GetChildComponentByName(const GameObject* root, std::string_view name, bool includeInactive) {
  return root ? root->GetChildComponentByName<T>(name, includeInactive) : nullptr;
}
template <class T>
T* GetChildComponentByName(const Component* root, std::string_view name, bool includeInactive) {
  return root ? GetChildComponentByName<T>(root->gameObject(), name, includeInactive) : nullptr;
}

// Component's forwarding queries (declared in Component.h).
template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_ ? owner_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
