#pragma once
// UiEvent<Args...>: a widget's callback list (a button's onClick, a slider's onValueChanged).
//
// Two kinds of listener, kept apart:
//  - authored ones (AddPersistentListener): part of the widget as built by a template. They name
//    their target component through a Ref, so a clone of the widget calls the clone's target;
//    they survive RemoveAllListeners and are copied with the widget.
//  - code-added ones (AddListener): whatever game code attached at run time. RemoveAllListeners
//    drops only these, and a clone starts without them, as a copied std::function could still
//    point at the source's objects.
// Invoke calls the authored listeners first, then the code-added ones, each in the order added.
// A listener whose target has been destroyed is skipped.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RefVisitor.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Callback = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    persistent_ = other.persistent_;
    runtime_.clear();
    return *this;
  }

  // Code-added listener.
  void AddListener(Callback callback) {
    if (callback) runtime_.push_back(std::move(callback));
  }
  // Drops the code-added listeners; the authored ones stay.
  void RemoveAllListeners() { runtime_.clear(); }

  // Authored listener calling `method` on `target` (or on the clone of `target` in a clone).
  template <class C>
  requires std::is_base_of_v<Component, C>
  void AddPersistentListener(C* target, void (C::*method)(Args...)) {
    if (!target || !method) return;
    persistent_.push_back(
        {Ref<Component>(target), [method](Component* c, Args... args) { (static_cast<C*>(c)->*method)(args...); }});
  }
  // Authored listener that refers to no object (e.g. a free function).
  void AddPersistentListener(Callback callback) {
    if (!callback) return;
    persistent_.push_back(
        {Ref<Component>(), [callback = std::move(callback)](Component*, Args... args) { callback(args...); }, false});
  }
  void RemoveAllPersistentListeners() { persistent_.clear(); }

  int listenerCount() const { return static_cast<int>(runtime_.size()); }
  int persistentListenerCount() const { return static_cast<int>(persistent_.size()); }

  void Invoke(Args... args) {
    // Copies, so a listener may add or remove listeners while the event runs.
    const auto persistent = persistent_;
    for (const auto& p : persistent) {
      Component* target = p.target.get();
      if (p.hasTarget && !target) continue;
      p.call(target, args...);
    }
    const auto runtime = runtime_;
    for (const auto& r : runtime) r(args...);
  }

  // Lets the owning component list the authored listeners' targets for cloning.
  void VisitRefs(RefVisitor& visitor) {
    for (auto& p : persistent_) visitor(p.target);
  }

 private:
  struct Persistent {
    Ref<Component> target;
    std::function<void(Component*, Args...)> call;
    bool hasTarget = true;
  };
  std::vector<Persistent> persistent_;
  std::vector<Callback> runtime_;
};

}  // namespace engine
