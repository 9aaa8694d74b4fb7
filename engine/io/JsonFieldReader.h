#pragma once
// The field visitor that fills a record from a parsed JSON object. Only the members that the
// object names are assigned; missing ones keep their values and unknown ones are ignored. A
// member of the wrong kind, or a number out of the field's range, is skipped: the field keeps
// its value and a message naming the member is added to problems().

#include <string>
#include <vector>

#include "engine/io/FieldVisitor.h"
#include "engine/io/JsonValue.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader() = default;

  // Fills `record` from `object`; returns false (and notes why) when it is not an object.
  bool ReadRecord(const JsonValue& object, Serializable& record);
  const std::vector<std::string>& problems() const { return problems_; }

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
  // The value for the field `name`: the object's member, or the current array element.
  const JsonValue* Find(std::string_view name) const;
  // Reads a record from `value` with `name` as the path segment.
  void ReadNested(std::string_view name, const JsonValue& value, Serializable& record);
  template <class T, class Get>
  void Read(std::string_view name, T& field, const char* expected, Get get);
  void Skip(std::string_view name, const char* expected, const JsonValue& found);
  // This level's part of a field's path: its name, or "[i]" inside an array.
  std::string Segment(std::string_view name) const;
  // The whole path of a field, as in "gameStats[2].viewCnt", for messages.
  std::string PathOf(std::string_view name) const;
  // The path in quotes.
  std::string Quote(std::string_view name) const;

  struct Scope {
    const JsonValue* node;     // the object being read, or the array
    const JsonValue* element;  // inside an array: the element being read
    std::size_t index;         // inside an array: its index
  };
  std::vector<Scope> scopes_;
  std::vector<std::string> path_;  // member names and "[i]" down to the current scope
  std::vector<std::string> problems_;
};

}  // namespace engine
