/*
 * Duplicates an object tree in two passes and then brings the copy to life. The first pass builds
 * the new objects and components and records each source-to-copy pair in a map; the second uses
 * that map to redirect refs inside the copy. Only then is the root attached to a parent or scene
 * and its activation refreshed, so callbacks meet a finished tree.
 */
#include "engine/core/Cloner.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/Scene.h"

namespace engine::detail {

class Cloner::RemapVisitor final : public RefVisitor {
 public:
  explicit RemapVisitor(const CloneMap& map) : map_(map) {}

  void Visit(RefBase& ref) override {
    const Object* target = ref.object();
    if (!target) return;
    auto it = map_.find(target);
    // A target without an entry, either outside the subtree or a component that failed to copy,
    // leaves the ref as it was.
    if (it != map_.end()) Rebind(ref, it->second);
  }

 private:
  const CloneMap& map_;
};

std::unique_ptr<GameObject> Cloner::CopyTree(const GameObject& source, Scene* scene, CloneMap& map,
                                             std::vector<Component*>& copies) {
  std::unique_ptr<GameObject> copy(new GameObject(source.name_, scene));
  copy->activeSelf_ = source.activeSelf_;
  copy->transform_.CopyValuesFrom(source.transform_);
  copy->components_.reserve(source.components_.size());
  copy->children_.reserve(source.children_.size());
  map.emplace(&source, copy.get());
  for (const auto& component : source.components_) {
    std::unique_ptr<Component> c = component->CloneComponent();
    if (!c) {
      LogError("Instantiate: component " + std::string(component->TypeName()) + " of " + source.name_ +
               " could not be copied and is left out");
      // Skipping before the map entry is made means a request for this component's copy yields
      // null.
      continue;
    }
    c->owner_ = copy.get();
    map.emplace(component.get(), c.get());
    copies.push_back(c.get());
    copy->components_.push_back(std::move(c));
  }
  for (const auto& child : source.children_) {
    std::unique_ptr<GameObject> childCopy = CopyTree(*child, scene, map, copies);
    // The recursive call leaves the parent link unset; the caller fills it in here, and
    // Instantiate does so for the root.
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

void Cloner::CountTree(const GameObject& source, size_t& objects, size_t& components) {
  ++objects;
  components += source.components_.size();
  for (const auto& child : source.children_) CountTree(*child, objects, components);
}

void Cloner::Rebind(RefBase& ref, const Object* target) { ref.Bind(target); }

Cloner::Result Cloner::Instantiate(const GameObject& source, GameObject* parent, const Component* wanted) {
  if (parent && parent->destroying_) {
    LogError("Instantiate: the parent " + parent->name_ + " is being destroyed");
    return {};
  }
  Scene* scene = parent ? parent->scene_ : (source.scene_ ? source.scene_ : Scene::current());
  if (!parent && !scene) {
    LogError("Instantiate: there is no scene to put the copy of " + source.name_ + " in");
    return {};
  }

  // Counting first sizes the containers once: an object with two components and a child with one
  // gives 2 objects and 3 components, so the map reserves 5 entries.
  size_t objects = 0, components = 0;
  CountTree(source, objects, components);
  CloneMap map;
  map.reserve(objects + components);
  std::vector<Component*> copies;
  copies.reserve(components);
  std::unique_ptr<GameObject> copy = CopyTree(source, scene, map, copies);
  // Remapping waits for the whole tree because a ref may point to an object that is copied later
  // than its holder.
  RemapVisitor remap(map);
  for (Component* c : copies) c->VisitAllRefs(remap);

  GameObject* root = copy.get();
  RefBase keepObject(root);
  RefBase keepComponent;
  if (wanted) {
    auto it = map.find(wanted);
    if (it != map.end()) keepComponent = RefBase(it->second);
  }
  if (parent) {
    root->parent_ = parent;
    // The copy is complete before it joins the list, so a parent inside the source subtree does
    // not make the copying walk meet its own result.
    parent->children_.push_back(std::move(copy));
  } else {
    scene->roots_.push_back(std::move(copy));
  }
  Lifecycle::RefreshActive(*root);
  // Awake may have destroyed what was made; the Refs say what is left.
  return {static_cast<GameObject*>(keepObject.object()), static_cast<Component*>(keepComponent.object())};
}

}  // namespace engine::detail
