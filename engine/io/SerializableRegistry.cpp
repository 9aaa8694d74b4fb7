/*
 * Links record names and types both ways: one map leads from a name to the factory Create runs,
 * the other from a dynamic type to the name NameOf returns. Add changes both under the mutex that
 * the lookups also take, so no caller sees them half updated.
 */
#include "engine/io/SerializableRegistry.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
  std::mutex mutex;
  // The transparent std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, SerializableRegistry::Factory, std::less<>> factories;
  std::unordered_map<std::type_index, std::string> names;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void SerializableRegistry::Add(std::string name, const std::type_info& type, Factory factory) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto old = r.names.find(type);
  if (old != r.names.end()) r.factories.erase(old->second);
  // Another type may hold this name; its entry goes too, or NameOf would give it a name whose
  // factory now makes a different type.
  for (auto it = r.names.begin(); it != r.names.end();) {
    it = it->second == name ? r.names.erase(it) : std::next(it);
  }
  r.names[type] = name;
  r.factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<Serializable> SerializableRegistry::Create(std::string_view name) {
  Registry& r = TheRegistry();
  Factory factory;
  {
    std::lock_guard lock(r.mutex);
    auto it = r.factories.find(name);
    if (it == r.factories.end()) return nullptr;
    factory = it->second;
  }
  // Runs after the lock is released, so a factory may itself use the registry without deadlock.
  return factory();
}

std::string SerializableRegistry::NameOf(const Serializable& record) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.names.find(std::type_index(typeid(record)));
  return it == r.names.end() ? std::string() : it->second;
}

bool SerializableRegistry::Contains(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.factories.find(name) != r.factories.end();
}

std::vector<std::string> SerializableRegistry::Names() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  names.reserve(r.factories.size());
  for (const auto& entry : r.factories) names.push_back(entry.first);
  return names;
}

}  // namespace engine
