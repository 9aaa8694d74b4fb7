/*
 * Edits and searches the scene tree; the only state kept between calls is the cache that the
 * caller hands in.
 */
#include "game/core/SceneTreeUtils.h"

#include "engine/core/Scene.h"

namespace plateful {

int SceneTreeUtils::GetChildIdx(const engine::GameObject* parent, const engine::GameObject* child) {
  if (!parent || !child) return -1;
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->GetChild(i) == child) return i;
  }
  return -1;
}

void SceneTreeUtils::RemoveAllChildren(const engine::Component* c) {
  engine::GameObject* object = c ? c->gameObject() : nullptr;
  if (!object) return;
  while (object->childCount() > 0) {
    engine::GameObject* child = object->GetChild(0);
    // Detaching first lowers childCount at once, which is what moves the loop on; a Destroy alone
    // would leave the child in place until the frame ends.
    child->SetParent(nullptr, true);
    if (child->parent() == object) {  // the move was refused: destroy in place to end the loop
      engine::Object::DestroyImmediate(child);
      continue;
    }
    engine::Object::Destroy(child);
  }
}

void SceneTreeUtils::ResetTransform(engine::RectTransform& t) {
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(0);
  t.SetLocalScale(engine::Vector3::One());
}

engine::GameObject* SceneTreeUtils::FindInCurrentScene(std::string_view name, engine::Ref<engine::GameObject>& cache) {
  engine::Scene* scene = engine::Scene::current();
  // A cached object from another scene is dropped and searched for again, so a scene change needs
  // no reset by the caller.
  if (engine::GameObject* cached = cache.get(); cached && cached->scene() == scene) return cached;
  cache = nullptr;
  if (!scene) return nullptr;
  for (int i = 0; i < scene->rootCount(); ++i) {
    engine::GameObject* root = scene->GetRoot(i);
    // Roots are searched in order, so the first one that holds the name wins.
    engine::GameObject* found = root->name() == name ? root : root->FindDescendant(name, true);
    if (found) {
      cache = found;
      return found;
    }
  }
  return nullptr;
}

}  // namespace plateful
