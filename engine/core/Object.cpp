#include "engine/core/Object.h"

#include "engine/core/Cloner.h"
#include "engine/core/Component.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object() = default;

Object::Object(const Object&) {}

Object::~Object() { ReleaseHandle(); }

const std::shared_ptr<detail::ObjectHandle>& Object::AcquireHandle() const {
  if (!handle_) {
    handle_ = std::make_shared<detail::ObjectHandle>(detail::ObjectHandle{const_cast<Object*>(this)});
  }
  return handle_;
}

void Object::ReleaseHandle() {
  if (handle_) {
    handle_->target = nullptr;
  } else {
    // Refs made from here on (to an object parked until the walks end) must read null too.
    // Never freed: objects held by other statics (the resource loader's templates) are ended
    // after this function's statics at exit and still come here.
    static const auto* const dead = new std::shared_ptr<detail::ObjectHandle>(std::make_shared<detail::ObjectHandle>());
    handle_ = *dead;
  }
}

void Object::Destroy(Object* object) {
  if (!object) return;
  Scene* scene = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    scene = go->scene();
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    scene = c->scene();
  }
  if (!scene) {
    DestroyImmediate(object);  // no frame will come for a detached tree
    return;
  }
  scene->QueueDestroy(*object);
}

void Object::DestroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    detail::Lifecycle::DestroyObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    detail::Lifecycle::DestroyComponent(*c);
  }
}

GameObject* Object::Instantiate(const GameObject* source, GameObject* parent) {
  if (!source) {
    detail::LogError("Instantiate: there is no object to clone");
    return nullptr;
  }
  return detail::Cloner::Instantiate(*source, parent, nullptr).object;
}

namespace detail {

Component* InstantiateComponent(const Component* source, GameObject* parent) {
  if (!source || !source->gameObject()) {
    LogError("Instantiate: there is no component to clone");
    return nullptr;
  }
  return Cloner::Instantiate(*source->gameObject(), parent, source).component;
}

}  // namespace detail

}  // namespace engine
