#pragma once
// Ref<T>: a weak handle to a GameObject or Component. It reads null once its target is
// destroyed, so keeping one is always safe; the raw pointer it gives is for the current call.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* target) { Bind(target); }

  // The target, or nullptr when there is none or it has been destroyed.
  Object* object() const { return handle_ ? handle_->target : nullptr; }
  void Reset() { handle_.reset(); }

 protected:
  void Bind(const Object* target) { handle_ = target ? target->AcquireHandle() : nullptr; }

 private:
  friend class detail::Cloner;
  std::shared_ptr<detail::ObjectHandle> handle_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.get())) {}

  Ref& operator=(T* target) {
    Bind(target);
    return *this;
  }

  T* get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a GameObject or Component type");
    return static_cast<T*>(object());
  }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
};

}  // namespace engine
