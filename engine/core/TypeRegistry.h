#pragma once
// TypeRegistry: component classes by name, so that game code can make a component from its
// class name and ask whether one registered name derives from another.
//
// A class registers when its TypeInfo is first built: before main for every class whose header
// is compiled into the program, or at the latest on first use of the class.

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class TypeInfo;

class TypeRegistry {
 public:
  // A second, different type under a name already taken is refused with an error.
  static void Register(const TypeInfo& type);
  static const TypeInfo* Find(std::string_view name);
  // A new component of the named class; nullptr with an error when the name is unknown or the
  // class cannot be made (abstract, or no default constructor).
  static std::unique_ptr<Component> Create(std::string_view name);
  // True when `name` is `baseName` or derives from it; false when either is unknown.
  static bool IsSubclassOf(std::string_view name, std::string_view baseName);
  // Every registered name, sorted.
  static std::vector<std::string_view> Names();
};

}  // namespace engine
