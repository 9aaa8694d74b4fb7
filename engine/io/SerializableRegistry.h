#pragma once
// Names for record types, so that a record can be made from a name found in a file (a log line's
// type tag, a polymorphic field's "type") and a record's name can be found from its dynamic type.
// Types are registered once at start-up; lookups are safe from any thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/io/Serializable.h"

namespace engine {

class SerializableRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Serializable>()>;

  // Registers T, default-constructible, under `name`. A second registration of the same name or
  // type replaces the first.
  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<Serializable, T>);
    Add(std::move(name), typeid(T), [] { return std::unique_ptr<Serializable>(new T()); });
  }

  // A new default record of the type registered as `name`, or null when none is.
  static std::unique_ptr<Serializable> Create(std::string_view name);
  // The name under which the dynamic type of `record` is registered; empty when it is not.
  static std::string NameOf(const Serializable& record);
  static bool Contains(std::string_view name);
  // Every registered name, sorted (the build's record dictionary).
  static std::vector<std::string> Names();

 private:
  static void Add(std::string name, const std::type_info& type, Factory factory);
};

}  // namespace engine
