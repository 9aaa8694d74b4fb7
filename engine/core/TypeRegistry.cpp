/*
 * Keeps one table from class name to TypeInfo, filled through Register by TypeInfo's constructor
 * and read by the lookups. The table holds pointers and views of the names, not copies, so a
 * registered type must stay alive as long as lookups are made.
 */
#include "engine/core/TypeRegistry.h"

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
// Built on the first call, because TypeInfo objects in other source files may register during
// static initialisation, before a plain global here would be constructed.
std::map<std::string_view, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string_view, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

void TypeRegistry::Register(const TypeInfo& type) {
  auto [it, inserted] = Types().emplace(type.name(), &type);
  // emplace keeps the first entry, and registering the same object again passes silently.
  if (!inserted && it->second != &type) {
    detail::LogError("TypeRegistry: two component classes are named " + std::string(type.name()) +
                     "; the second is not registered");
  }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
  const TypeInfo* type = Find(name);
  if (!type) {
    detail::LogError("TypeRegistry: no component class named " + std::string(name));
    return nullptr;
  }
  if (!type->factory()) {
    detail::LogError("TypeRegistry: component class " + std::string(name) +
                     " cannot be created by name (abstract or without a default constructor)");
    return nullptr;
  }
  return type->factory()();
}

bool TypeRegistry::IsSubclassOf(std::string_view name, std::string_view baseName) {
  const TypeInfo* type = Find(name);
  return type && type->IsA(baseName);
}

std::vector<std::string_view> TypeRegistry::Names() {
  std::vector<std::string_view> names;
  for (const auto& entry : Types()) names.push_back(entry.first);
  return names;
}

}  // namespace engine
