#include "engine/core/Lifecycle.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::detail {

void Lifecycle::RefreshActive(GameObject& object) {
  if (object.destroying_) return;
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
  const bool active = object.activeSelf_ && parentActive;
  if (active == object.activeInHierarchy_) return;
  if (!object.scene_) {
    SetFlags(object, active);  // a detached tree: flags only, nothing runs
  } else if (active) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void Lifecycle::SetFlags(GameObject& object, bool active) {
  object.activeInHierarchy_ = active && object.activeSelf_;
  for (auto& child : object.children_) SetFlags(*child, object.activeInHierarchy_);
}

void Lifecycle::CollectActivating(GameObject& object, std::vector<GameObject*>& list) {
  if (!object.activeSelf_ || object.activeInHierarchy_ || object.destroying_) return;
  object.activeInHierarchy_ = true;
  list.push_back(&object);
  for (auto& child : object.children_) CollectActivating(*child, list);
}

void Lifecycle::CollectDeactivating(GameObject& object, std::vector<GameObject*>& list) {
  if (!object.activeInHierarchy_) return;
  object.activeInHierarchy_ = false;
  list.push_back(&object);
  for (auto& child : object.children_) CollectDeactivating(*child, list);
}

// Flags are set for the whole subtree before any callback runs, so every callback sees the
// final state of the tree; each callback is then checked against changes the previous ones made.
void Lifecycle::Activate(GameObject& object) {
  Scene::CallbackScope scope(*object.scene_);
  std::vector<GameObject*> objects;
  CollectActivating(object, objects);
  std::vector<Component*> components;
  for (GameObject* o : objects) {
    if (o->destroying_ || !o->activeInHierarchy_) continue;
    components.clear();
    for (auto& c : o->components_) components.push_back(c.get());
    for (Component* c : components) {
      if (!o->activeInHierarchy_) break;
      if (c->owner_ == o && !c->destroying_) RunEnable(*c);
    }
  }
}

void Lifecycle::Deactivate(GameObject& object) {
  Scene::CallbackScope scope(*object.scene_);
  std::vector<GameObject*> objects;
  CollectDeactivating(object, objects);
  std::vector<Component*> components;
  for (GameObject* o : objects) {
    components.clear();
    for (auto& c : o->components_) components.push_back(c.get());
    for (Component* c : components) {
      if (o->activeInHierarchy_) break;  // switched back on by an earlier callback
      if (c->owner_ == o && c->live_) {
        c->live_ = false;
        object.scene_->InvalidateUpdateList();
        c->OnDisable();
      }
    }
  }
}

void Lifecycle::RunEnable(Component& component) {
  GameObject* object = component.owner_;
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
    if (component.destroying_ || !object->activeInHierarchy_) return;
  }
  if (component.enabled_ && !component.live_) {
    component.live_ = true;
    object->scene_->InvalidateUpdateList();
    object->scene_->QueueStart(component);
    component.OnEnable();
  }
}

void Lifecycle::Attach(Component& component) {
  GameObject* object = component.owner_;
  if (!object->scene_ || !object->activeInHierarchy_) return;
  Scene::CallbackScope scope(*object->scene_);
  RunEnable(component);
}

void Lifecycle::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  GameObject* object = component.owner_;
  // Before Awake the object's activation walk has yet to reach the component; it reads the flag.
  if (!object || !object->scene_ || !object->activeInHierarchy_ || component.destroying_ || !component.awoken_) {
    return;
  }
  Scene::CallbackScope scope(*object->scene_);
  object->scene_->InvalidateUpdateList();
  if (enabled && !component.live_) {
    component.live_ = true;
    object->scene_->QueueStart(component);
    component.OnEnable();
  } else if (!enabled && component.live_) {
    component.live_ = false;
    component.OnDisable();
  }
}

void Lifecycle::MarkDestroying(GameObject& object, std::vector<GameObject*>& list) {
  object.destroying_ = true;
  list.push_back(&object);
  for (auto& child : object.children_) MarkDestroying(*child, list);
}

void Lifecycle::ReleaseHandles(GameObject& object) {
  object.ReleaseHandle();
  for (auto& c : object.components_) c->ReleaseHandle();
  for (auto& child : object.children_) ReleaseHandles(*child);
}

void Lifecycle::DestroyObject(GameObject& object) {
  if (object.destroying_) return;
  Scene* scene = object.scene_;
  if (!scene) {
    if (!object.parent_) {
      LogError("DestroyImmediate: " + object.name_ +
               " is the root of a detached tree; its owner frees it by releasing it");
      return;
    }
    std::vector<GameObject*> ignored;
    MarkDestroying(object, ignored);
    std::unique_ptr<GameObject> owned = object.DetachOwned();
    ReleaseHandles(*owned);
    return;  // `owned` frees the subtree; nothing in a detached tree ever ran
  }

  Scene::CallbackScope scope(*scene);
  scene->InvalidateUpdateList();
  std::vector<GameObject*> objects;
  MarkDestroying(object, objects);
  for (GameObject* o : objects) o->activeInHierarchy_ = false;

  // The subtree cannot change shape from here on (objects being destroyed refuse new children,
  // new components and moves), but single components may still be destroyed by the callbacks.
  std::vector<Component*> components;
  for (GameObject* o : objects) {
    components.clear();
    for (auto& c : o->components_) components.push_back(c.get());
    for (Component* c : components) {
      if (c->owner_ == o && c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* o : objects) {
    components.clear();
    for (auto& c : o->components_) components.push_back(c.get());
    for (Component* c : components) {
      if (c->owner_ == o && c->awoken_ && !c->onDestroyCalled_) {
        c->onDestroyCalled_ = true;
        c->OnDestroy();
      }
    }
  }

  for (GameObject* o : objects) {
    for (auto& c : o->components_) scene->Forget(*c);
  }
  std::unique_ptr<GameObject> owned = object.DetachOwned();
  ReleaseHandles(*owned);
  scene->Bury(std::move(owned));
}

void Lifecycle::DestroyComponent(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  GameObject* object = component.owner_;
  Scene* scene = object ? object->scene_ : nullptr;
  if (!scene) {
    std::unique_ptr<Component> owned = object ? object->RemoveComponent(&component) : nullptr;
    component.ReleaseHandle();
    return;  // `owned` frees it
  }

  Scene::CallbackScope scope(*scene);
  scene->InvalidateUpdateList();
  if (component.live_) {
    component.live_ = false;
    component.OnDisable();
  }
  if (component.awoken_ && !component.onDestroyCalled_) {
    component.onDestroyCalled_ = true;
    component.OnDestroy();
  }
  scene->Forget(component);
  // The callbacks may have destroyed the object too; it is then parked with the component in
  // it, and taking the component out of the parked object is still fine.
  std::unique_ptr<Component> owned = object->RemoveComponent(&component);
  component.ReleaseHandle();
  if (owned) scene->Bury(std::move(owned));
}

}  // namespace engine::detail
