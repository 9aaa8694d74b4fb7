/*
 * Builds, rearranges and searches the object tree. An object is owned either by its parent's child
 * list or by its scene's roots; only the root of a detached tree is in neither. A move passes the
 * owning pointer from one list to the other, so raw pointers to the object stay valid. Switching,
 * moving and attaching finish their own bookkeeping first and then call detail::Lifecycle, because
 * the component callbacks it runs may look at the tree or change it again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/ErrorLog.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
  // Children and components die with the object; their Refs must read null from now on.
  components_.clear();
  // Both lists are emptied in the body, while transform_ still exists; left to member destruction,
  // transform_ would go first, as it is declared after them.
  children_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  if (parent && parent->destroying_) {
    detail::LogError("GameObject::Create: the parent " + parent->name_ + " of " + name + " is being destroyed");
    return nullptr;
  }
  // A child takes its parent's scene, which is null inside a detached tree; the current scene
  // counts only for a new root.
  Scene* scene = parent ? parent->scene_ : Scene::current();
  if (!parent && !scene) {
    detail::LogError("GameObject::Create: there is no scene for " + name);
    return nullptr;
  }
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    // A new object's own flag starts out true, so its state in the hierarchy equals its parent's.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    raw->activeInHierarchy_ = true;
    scene->roots_.push_back(std::move(object));
  }
  return raw;  // no components yet, so nothing to run
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), nullptr));
  object->activeInHierarchy_ = true;
  return object;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under a switched-off parent this finds no change in the hierarchy state, so no callbacks run;
  // the flag takes effect once the parent is switched on.
  detail::Lifecycle::RefreshActive(*this);
}

std::vector<std::unique_ptr<GameObject>>* GameObject::siblings() const {
  if (parent_) return &parent_->children_;
  return scene_ ? &scene_->roots_ : nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachOwned() {
  auto* list = siblings();
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& o) { return o.get() == this; });
  if (it == list->end()) return nullptr;
  // The pointer is moved out before the erase; erasing a slot that still owned the object would
  // delete it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list->erase(it);
  // scene_ is left as it was, so SetParent can still reach the roots list after detaching.
  parent_ = nullptr;
  return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // Naming the current parent again leaves the sibling order alone; the object does not move to
  // the end.
  if (parent == parent_) return;
  if (destroying_ || (parent && parent->destroying_)) {
    detail::LogError("SetParent: " + name_ + " or its new parent is being destroyed");
    return;
  }
  if (!parent_ && !scene_) {
    detail::LogError("SetParent: " + name_ + " is the root of a detached tree, owned by its creator");
    return;
  }
  if (parent && parent->scene_ != scene_) {
    detail::LogError("SetParent: " + name_ + " and " + parent->name_ +
                     " are not in the same scene; clone the object instead");
    return;
  }
  if (!parent && !scene_) {
    detail::LogError("SetParent: " + name_ + " is in a detached tree and cannot become a root");
    return;
  }
  // IsChildOf counts the object itself, so this also catches making an object its own parent. A
  // cycle would leave the subtree owning itself, out of reach of the scene.
  if (parent && parent->IsChildOf(this)) {
    detail::LogError("SetParent: " + parent->name_ + " is " + name_ +
                     " or below it; an object cannot be its own ancestor");
    return;
  }

  // World values are read while parent_ is still the old parent; after the move the same calls
  // would answer for the new one.
  const Vector3 worldPosition = transform_.position();
  const float worldRotation = transform_.rotation();
  const Vector3 worldScale = transform_.lossyScale();

  std::unique_ptr<GameObject> self = DetachOwned();
  if (scene_) scene_->InvalidateUpdateList();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }

  if (worldPositionStays) {
    // A root is treated as having a parent of scale 1.
    const Vector3 parentScale = parent ? parent->transform_.lossyScale() : Vector3::One();
    transform_.SetLossyScale(worldScale, parentScale);
    transform_.SetRotation(worldRotation);
    transform_.SetPosition(worldPosition);
  }
  // This comes last because it may run callbacks, which then see the object in its final place.
  detail::Lifecycle::RefreshActive(*this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    detail::LogError("GetChild: " + name_ + " has no child " + std::to_string(index));
    return nullptr;
  }
  return children_[static_cast<size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
  const auto* list = siblings();
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = siblings();
  if (!list || list->empty()) return;
  // The list is known not to be empty here, so last is at least 0 and the clamp range is valid.
  const int last = static_cast<int>(list->size()) - 1;
  const int to = std::clamp(index, 0, last);
  const int from = GetSiblingIndex();
  if (from == to) return;
  if (scene_) scene_->InvalidateUpdateList();
  auto begin = list->begin();
  if (from < to) {
    // Shifts the objects in between one place down: in A B C D, moving 1 to 3 gives A C D B.
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else if (to < from) {
    // Shifts them one place up instead: in A B C D, moving 3 to 1 gives A D B C.
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
}

void GameObject::SetAsLastSibling() {
  const auto* list = siblings();
  if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

// Each turn looks up one step: "Panel/Ok" finds "Panel" among the children, cuts the path to "Ok"
// and searches below Panel. Names match exactly, so a trailing slash asks for a child with an
// empty name.
GameObject* GameObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const GameObject* current = this;
  while (current) {
    const size_t slash = path.find('/');
    current = current->FindChild(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDescendant(std::string_view name, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  for (const auto& child : children_) {
    // Checking the child's own flag is enough, as this object is already known to be active in the
    // hierarchy.
    if (!includeInactive && !child->activeSelf_) continue;
    if (child->name_ == name) return child.get();
    if (GameObject* found = child->FindDescendant(name, includeInactive)) return found;
  }
  return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (destroying_) {
    detail::LogError("AddComponent: " + name_ + " is being destroyed; " + std::string(component->TypeName()) +
                     " is not added");
    return nullptr;
  }
  Component* raw = component.get();
  // The owner must be set before Lifecycle::Attach, which reads it to find the object and scene.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  // Awake or OnEnable may destroy the component, leaving raw dangling; the handle then reads null,
  // and that is what the caller gets.
  RefBase keep(raw);
  detail::Lifecycle::Attach(*raw);
  return static_cast<Component*>(keep.object());
}

Component* GameObject::AddComponent(std::string_view typeName) {
  return AttachComponent(TypeRegistry::Create(typeName));
}

// Hands ownership to the caller without running callbacks; Lifecycle::DestroyComponent runs those
// beforehand. The result is null when the component is not in this object.
std::unique_ptr<Component> GameObject::RemoveComponent(const Component* component) {
  auto it =
      std::find_if(components_.begin(), components_.end(), [component](const auto& c) { return c.get() == component; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  return owned;
}

Component* GameObject::GetComponentAt(int index) const {
  if (index < 0 || index >= componentCount()) {
    detail::LogError("GetComponentAt: " + name_ + " has no component " + std::to_string(index));
    return nullptr;
  }
  return components_[static_cast<size_t>(index)].get();
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->IsA(typeName)) return c.get();
  }
  return nullptr;
}

}  // namespace engine
