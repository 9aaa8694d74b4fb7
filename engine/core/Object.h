#pragma once
// Object: what GameObjects and Components have in common — a handle that Refs share, and the
// ways to make and end them (Instantiate, Destroy, DestroyImmediate).

#include <memory>
#include <type_traits>

namespace engine {

class Object;
class GameObject;
class Component;
class RefBase;
class Scene;

namespace detail {
class Cloner;
class Lifecycle;

// Shared by an object and every Ref to it. The object clears `target` when it is destroyed, so a
// Ref that outlives its target reads null instead of pointing at freed memory.
struct ObjectHandle {
  Object* target = nullptr;
};

Component* InstantiateComponent(const Component* source, GameObject* parent);
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // Destroys the object (with its subtree) or the component at the end of the current frame step,
  // or of the next one when called between frames. Refs read null from then on. Objects in a
  // detached template tree have no frames and are destroyed at once.
  static void Destroy(Object* object);
  // Destroys at once: OnDisable, then OnDestroy, then Refs read null. Safe inside any callback.
  static void DestroyImmediate(Object* object);

  // Clones `source` with its subtree and every component (see Cloner.h) under `parent`, or at
  // the root of the source's scene (the current scene for a detached template) when there is
  // none. Logs an error and returns nullptr when there is nothing to clone or nowhere to put it.
  static GameObject* Instantiate(const GameObject* source, GameObject* parent = nullptr);
  // Clones the component's whole object and returns the clone's matching component.
  template <class T>
  requires(!std::is_same_v<std::remove_cv_t<T>, GameObject>) static T* Instantiate(const T* component,
                                                                                   GameObject* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(component, parent));
  }

 protected:
  Object();
  // A copy is a new object: it gets its own handle, never the source's Refs.
  Object(const Object&);

 private:
  friend class RefBase;
  friend class detail::Cloner;
  friend class detail::Lifecycle;

  // The handle Refs share, made on first need: most objects are never referenced.
  const std::shared_ptr<detail::ObjectHandle>& AcquireHandle() const;
  // Makes every Ref to this object read null; called once the object is beyond use.
  void ReleaseHandle();

  mutable std::shared_ptr<detail::ObjectHandle> handle_;
};

}  // namespace engine
