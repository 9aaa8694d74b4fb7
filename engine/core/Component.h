#pragma once
// Component: the base of everything that runs in the scene. Declare a component class with
// PLATEFUL_COMPONENT(Class, BaseClass) as the first line of its body; that gives it its type name
// ("FoodSorter"), registration by name, cloning by copy and the engine's walk over its refs.
//
// Lifecycle — the one order the engine follows (all calls on the frame thread):
//  1. Awake       Once, when the component's object is first active in the hierarchy: at once
//                 when the component is added to, or cloned under, an active object; on first
//                 activation for objects made (or cloned) inactive. Runs for a disabled
//                 component too; a component whose object is never active never gets it.
//  2. OnEnable    Right after Awake when the component is enabled, and each later time it
//                 becomes active and enabled (its own `enabled` flag, or its object or an
//                 ancestor switched back on).
//  3. Start       Once, in the start pass of the next frame step, before the component's first
//                 Update — never inside AddComponent, Instantiate or SetActive. A component that
//                 is disabled when its turn comes starts when it is next enabled.
//  4. Update      Every frame step while active, enabled and started.
//  5. LateUpdate  Every frame step after all Updates and the due scheduled calls.
//  6. OnDisable   Each time it stops being active and enabled, including just before OnDestroy.
//  7. OnDestroy   Once, when the component or its object is destroyed, if Awake had run.
//
// Walks over a subtree (activation, deactivation, destruction) visit objects parent first, then
// children in child order; on each object the components in order. Activation runs Awake then
// OnEnable per component. Destroying a subtree runs every OnDisable, then every OnDestroy.
//
// One frame step (Scene::Step):
//  a. the frame clock advances (frameCount, deltaTime, time);
//  b. start pass: Start for each component waiting to start, in the order they first became
//     active and enabled; components enabled during this pass wait for the next frame step;
//  c. update pass: Update in tree order (roots in order, then depth-first), for the components
//     that were active, enabled and started when the pass began and still are;
//  d. scheduled calls whose time has come, in order of due time, then of scheduling;
//  e. late-update pass: LateUpdate for the same components as (c), if they still qualify;
//  f. deferred destroys (Destroy), including those requested by the destroys themselves.
// Objects and components may be added, moved, switched or destroyed from any callback.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ErrorLog.h"
#include "engine/core/Object.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class RectTransform;
class Scene;

class Component : public Object {
 public:
  using Self = Component;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const;
  std::string_view TypeName() const { return GetType().name(); }
  // Is-a across the class tree; T may also be an interface the component implements.
  template <class T>
  bool IsA() const {
    return dynamic_cast<const T*>(this) != nullptr;
  }
  bool IsA(std::string_view typeName) const { return GetType().IsA(typeName); }

  GameObject* gameObject() const { return owner_; }
  RectTransform& transform() const;
  const std::string& name() const;
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy of a scene.
  bool isActiveAndEnabled() const { return live_; }

  // Queries on the component's object; see GameObject.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Runs `call` on the frame thread at the first frame step whose frame-clock time reaches now +
  // delaySeconds. The call belongs to this component: destroying the component drops it, and
  // while the component is not active and enabled a due call waits and runs in the first frame
  // step in which it is again. Calls scheduled by a scheduled call run no earlier than the next
  // frame step.
  void Invoke(std::function<void()> call, float delaySeconds);
  // Drops every call this component has scheduled.
  void CancelInvoke();
  bool IsInvoking() const { return scheduledCalls_ > 0; }

  // Lists this class's own Ref fields; each class lists only its own (the engine visits the base
  // classes' lists itself). Declare it in a component as `void VisitRefs(engine::RefVisitor& v)`,
  // public or protected (subclasses' PLATEFUL_COMPONENT looks it up).
  void VisitRefs(RefVisitor&) {}

 protected:
  Component() = default;
  // Copies the component's own state and `enabled` flag, never the engine's bookkeeping (owner,
  // lifecycle progress, scheduled calls): a copy starts its life afresh.
  Component(const Component& other);

  // Lifecycle steps, called by the engine in the order documented above. Overrides in derived
  // classes call the base version (Super::Awake()) where the base does something.
  virtual void Awake() {}       // once, when the object is first active in the hierarchy
  virtual void OnEnable() {}    // each time it becomes active and enabled
  virtual void Start() {}       // once, in the next frame step, before the first Update
  virtual void Update() {}      // every frame step while active and enabled
  virtual void LateUpdate() {}  // every frame step, after all Updates and scheduled calls
  virtual void OnDisable() {}   // each time it stops being active and enabled
  virtual void OnDestroy() {}   // once, when destroyed, if Awake ran

 public:
  // Generated by PLATEFUL_COMPONENT. Called by the cloner: a copy of the most derived class.
  virtual std::unique_ptr<Component> CloneComponent() const;
  // Generated by PLATEFUL_COMPONENT. Called by the cloner and tools: every class's VisitRefs,
  // base classes first.
  virtual void VisitAllRefs(RefVisitor& visitor);

 private:
  friend class GameObject;
  friend class Scene;
  friend class detail::Lifecycle;
  friend class detail::Cloner;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;           // Awake has run
  bool live_ = false;             // OnEnable has run and OnDisable not since
  bool started_ = false;          // Start has run
  bool pendingStart_ = false;     // queued for the next start pass
  bool destroying_ = false;       // DestroyImmediate has begun on this component
  bool onDestroyCalled_ = false;  // OnDestroy has run
  int scheduledCalls_ = 0;        // calls of Invoke still waiting in the scene
};

namespace detail {

void ReportMissingComponentMacro(std::string_view baseName);

// Copies a component as its most derived class, which the macro names as T.
template <class T>
std::unique_ptr<Component> CloneAs(const T& source) {
  if constexpr (std::is_abstract_v<T>) {
    return nullptr;  // never the class of a live component
  } else {
    static_assert(std::is_copy_constructible_v<T>, "components are cloned by copy: keep them copyable");
    if (typeid(source) != typeid(T)) {
      // A derived class without its own PLATEFUL_COMPONENT would be sliced to T.
      ReportMissingComponentMacro(T::StaticType().name());
      return nullptr;
    }
    return std::make_unique<T>(source);
  }
}

template <class T>
constexpr TypeInfo::Factory FactoryFor() {
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    return []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  } else {
    return nullptr;
  }
}

template <class>
struct MemberOwner;
template <class R, class C, class... A>
struct MemberOwner<R (C::*)(A...)> {
  using type = C;
};
template <class R, class C, class... A>
struct MemberOwner<R (C::*)(A...) const> {
  using type = C;
};
template <class R, class C, class... A>
struct MemberOwner<R (C::*)(A...) noexcept> {
  using type = C;
};
template <class R, class C, class... A>
struct MemberOwner<R (C::*)(A...) const noexcept> {
  using type = C;
};

}  // namespace detail

}  // namespace engine

// Declares a component class: its type name (the bare class name), its base, registration by
// name, cloning by copy and the walk over its refs. Put it first in the class body; the
// declarations after it are public until the next access specifier.
//   class FoodSorter : public SortTheFood {
//     PLATEFUL_COMPONENT(FoodSorter, SortTheFood)
//    ...
//   };
#define PLATEFUL_COMPONENT(Type, BaseType)                                                                      \
 public:                                                                                                        \
  using Self = Type;                                                                                            \
  using Super = BaseType;                                                                                       \
  static const ::engine::TypeInfo& StaticType() {                                                               \
    static const ::engine::TypeInfo type(#Type, &BaseType::StaticType(), ::engine::detail::FactoryFor<Type>()); \
    return type;                                                                                                \
  }                                                                                                             \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); }                                   \
  std::unique_ptr<::engine::Component> CloneComponent() const override {                                        \
    return ::engine::detail::CloneAs<Type>(*this);                                                              \
  }                                                                                                             \
  void VisitAllRefs(::engine::RefVisitor& visitor) override {                                                   \
    BaseType::VisitAllRefs(visitor);                                                                            \
    using OwnVisit = ::engine::detail::MemberOwner<decltype(&Type::VisitRefs)>::type;                           \
    static_assert(!std::is_same_v<OwnVisit, Type> ||                                                            \
                      std::is_same_v<decltype(&Type::VisitRefs), void (Type::*)(::engine::RefVisitor&)>,        \
                  #Type "::VisitRefs must be declared as void VisitRefs(engine::RefVisitor&)");                 \
    if constexpr (std::is_same_v<OwnVisit, Type>) this->Type::VisitRefs(visitor);                               \
  }                                                                                                             \
                                                                                                                \
 private:                                                                                                       \
  static inline const ::engine::TypeInfo& plateful_registered_type_ = StaticType();                             \
                                                                                                                \
 public:

// The forwarding queries above are defined in GameObject.h, which needs this class complete.
#include "engine/core/GameObject.h"
