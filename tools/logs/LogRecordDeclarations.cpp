/*
 * Finds a record's declaration by its tag and puts field kinds into words. The lookup is a binary
 * search, so All must give the declarations sorted by tag.
 */
#include "tools/logs/LogRecordDeclarations.h"

#include <algorithm>

namespace plateful::logs {

const RecordDeclaration* LogRecordDeclarations::Find(std::string_view tag) {
  const std::vector<RecordDeclaration>& all = All();
  const auto it = std::lower_bound(all.begin(), all.end(), tag,
                                   [](const RecordDeclaration& r, std::string_view t) { return r.tag < t; });
  // The search stops at the first tag not less than the one sought, which for an unknown tag is a
  // neighbour or the end, hence both tests.
  return it != all.end() && it->tag == tag ? &*it : nullptr;
}

std::string_view LogRecordDeclarations::KindName(FieldKind kind) {
  // Without a default case, compilers can warn when a new kind has no name here.
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int32:
      return "int32";
    case FieldKind::Int64:
      return "int64";
    case FieldKind::Float:
      return "float";
    case FieldKind::Double:
      return "double";
    case FieldKind::String:
      return "string";
    case FieldKind::OptionalString:
      return "string or null";
    case FieldKind::Vector2:
      return "vector2";
    case FieldKind::Vector3:
      return "vector3";
    case FieldKind::Record:
      return "object";
    case FieldKind::Array:
      return "array";
    case FieldKind::Pointer:
      return "object or null";
    case FieldKind::Enum:
      return "enum";
  }
  return "?";
}

}  // namespace plateful::logs
