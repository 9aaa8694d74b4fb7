#pragma once
// The lookup every scene singleton shares: the cached instance while it lives, else the first
// one among the scene's objects (cached from then on). A destroyed instance reads null through
// its Ref, so it counts as absent and the scene is searched again.

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace plateful {

template <class T>
T* FindCachedInScene(engine::Ref<T>& cached, bool includeInactive = false) {
  if (T* live = cached.get()) {
    if (live->scene() == engine::Scene::current()) return live;
  }
  engine::Scene* scene = engine::Scene::current();
  T* found = scene ? scene->FindObjectOfType<T>(includeInactive) : nullptr;
  cached = found;
  return found;
}

}  // namespace plateful
