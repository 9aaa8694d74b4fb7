/*
 * Registers each component type as it is constructed and answers ancestry questions by walking the
 * base pointers up from the type itself, comparing addresses or names, until the chain ends.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

TypeInfo::TypeInfo(std::string_view typeName, const TypeInfo* baseType, Factory make)
    : name_(typeName), base_(baseType), factory_(make) {
  TypeRegistry::Register(*this);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    if (t == &other) return true;
  }
  return false;
}

bool TypeInfo::IsA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    if (t->name_ == typeName) return true;
  }
  return false;
}

}  // namespace engine
