#pragma once
// The field visitor that writes a record as JSON: one member per Field call, in call order.

#include <string>

#include "engine/io/FieldVisitor.h"
#include "engine/io/JsonTextWriter.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
 public:
  // Appends to `out`, which must outlive the writer.
  JsonFieldWriter(std::string& out, JsonStyle style);

  // Writes `record` as one JSON object. Describe is given a non-const record because readers
  // share the interface; this visitor only reads the fields.
  void WriteRecord(const Serializable& record);

  using FieldVisitor::Field;
  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, int32_t& value) override;
  void Field(std::string_view name, int64_t& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, double& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, std::optional<std::string>& value) override;
  void Field(std::string_view name, Vector2& value) override;
  void Field(std::string_view name, Vector3& value) override;
  void Field(std::string_view name, Serializable& record) override;
  void Array(std::string_view name, ArrayAccess& array) override;
  void Pointer(std::string_view name, PointerAccess& pointer) override;
  bool Enum(std::string_view name, int64_t& value, int64_t min, int64_t max) override;

 private:
  // Writes the member name, unless the value is an array element.
  void Name(std::string_view name);
  void Object(Serializable& record);

  JsonTextWriter writer_;
  bool inArray_ = false;
};

}  // namespace engine
