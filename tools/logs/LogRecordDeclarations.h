#pragma once
// The log records the game declares: each type tag with its fields, in file order, and their
// kinds. The table is generated at build time by plateful_log_declarations, which links the game
// and walks its record registry, so the tools know every record without linking the game (and
// SDL) themselves.

#include <cstdint>
#include <string_view>
#include <vector>

namespace plateful::logs {

enum class FieldKind {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  String,
  OptionalString,
  Vector2,
  Vector3,
  Record,
  Array,
  Pointer,
  Enum
};

struct FieldDeclaration {
  std::string_view name;
  FieldKind kind = FieldKind::String;
  // The integer range of an enumeration.
  int64_t min = 0;
  int64_t max = 0;
};

struct RecordDeclaration {
  std::string_view tag;
  std::vector<FieldDeclaration> fields;
};

class LogRecordDeclarations {
 public:
  // Sorted by tag; generated.
  static const std::vector<RecordDeclaration>& All();
  // The record declared under `tag`, or null.
  static const RecordDeclaration* Find(std::string_view tag);
  // "bool", "int32", ..., as the data dictionary names the kinds.
  static std::string_view KindName(FieldKind kind);
};

}  // namespace plateful::logs
