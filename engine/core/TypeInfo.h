#pragma once
// TypeInfo: a component class's name as text, its base class and its factory. Every class
// declared with PLATEFUL_COMPONENT has exactly one, registered in the TypeRegistry by name.

#include <memory>
#include <string_view>

namespace engine {

class Component;

class TypeInfo {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  // Registers itself with the TypeRegistry. `typeName` must outlive the program (a literal).
  TypeInfo(std::string_view typeName, const TypeInfo* baseType, Factory make);
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  std::string_view name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  // Null for abstract classes and for those without a public default constructor.
  Factory factory() const { return factory_; }

  // True when this type is `other` or derives from it.
  bool IsA(const TypeInfo& other) const;
  bool IsA(std::string_view typeName) const;

 private:
  std::string_view name_;
  const TypeInfo* base_;
  Factory factory_;
};

}  // namespace engine
