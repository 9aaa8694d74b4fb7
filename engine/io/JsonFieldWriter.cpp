/*
 * Turns the calls that a record's Describe makes into JSON text. Each visitor method first lets
 * Name write the member name, then sends exactly one value to writer_, which adds the commas and
 * line breaks. Nested records and arrays are handed this same visitor, so inArray_ is shared by
 * all levels: it decides whether Name writes anything, and the methods that change it restore it
 * before they return.
 */
#include "engine/io/JsonFieldWriter.h"

#include "engine/io/Debug.h"
#include "engine/io/SerializableRegistry.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(std::string& out, JsonStyle style) : writer_(out, style) {}

void JsonFieldWriter::WriteRecord(const Serializable& record) { Object(const_cast<Serializable&>(record)); }

void JsonFieldWriter::Object(Serializable& record) {
  // A record inside an array has named fields again, so the flag goes off for its members and
  // comes back for the next element.
  const bool wasInArray = inArray_;
  inArray_ = false;
  writer_.BeginObject();
  record.Describe(*this);
  writer_.EndObject();
  inArray_ = wasInArray;
}

void JsonFieldWriter::Name(std::string_view name) {
  if (!inArray_) writer_.Key(name);
}

void JsonFieldWriter::Field(std::string_view name, bool& value) {
  Name(name);
  writer_.Bool(value);
}

void JsonFieldWriter::Field(std::string_view name, int32_t& value) {
  Name(name);
  writer_.Int(value);
}

void JsonFieldWriter::Field(std::string_view name, int64_t& value) {
  Name(name);
  writer_.Int(value);
}

void JsonFieldWriter::Field(std::string_view name, float& value) {
  Name(name);
  writer_.Float(value);
}

void JsonFieldWriter::Field(std::string_view name, double& value) {
  Name(name);
  writer_.Double(value);
}

void JsonFieldWriter::Field(std::string_view name, std::string& value) {
  Name(name);
  writer_.String(value);
}

void JsonFieldWriter::Field(std::string_view name, std::optional<std::string>& value) {
  Name(name);
  if (value) {
    writer_.String(*value);
  } else {
    writer_.Null();
  }
}

void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
  Name(name);
  writer_.BeginObject();
  writer_.Key("x");
  writer_.Float(value.x);
  writer_.Key("y");
  writer_.Float(value.y);
  writer_.EndObject();
}

void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
  Name(name);
  writer_.BeginObject();
  writer_.Key("x");
  writer_.Float(value.x);
  writer_.Key("y");
  writer_.Float(value.y);
  writer_.Key("z");
  writer_.Float(value.z);
  writer_.EndObject();
}

void JsonFieldWriter::Field(std::string_view name, Serializable& record) {
  Name(name);
  Object(record);
}

void JsonFieldWriter::Array(std::string_view name, ArrayAccess& array) {
  // The array's own name depends on the enclosing scope, so it is written before the flag goes on;
  // an array directly inside an array gets none.
  Name(name);
  const bool wasInArray = inArray_;
  inArray_ = true;
  writer_.BeginArray();
  const std::size_t size = array.Size();
  for (std::size_t i = 0; i < size; ++i) array.VisitElement(*this, i);
  writer_.EndArray();
  inArray_ = wasInArray;
}

void JsonFieldWriter::Pointer(std::string_view name, PointerAccess& pointer) {
  Name(name);
  Serializable* record = pointer.Get();
  if (!record) {
    writer_.Null();
    return;
  }
  const std::string type = SerializableRegistry::NameOf(*record);
  if (type.empty()) {
    Debug::LogError("JSON: the record in field \"" + std::string(name) +
                    "\" has a type that is not registered; it is written as null");
    // The name is already out and the writer now expects a value, so null keeps the document well
    // formed.
    writer_.Null();
    return;
  }
  const bool wasInArray = inArray_;
  inArray_ = false;
  writer_.BeginObject();
  // A record registered as "A" becomes {"type":"A","value":{...}}, with its fields in the inner
  // object.
  writer_.Key("type");
  writer_.String(type);
  writer_.Key("value");
  Object(*record);
  writer_.EndObject();
  inArray_ = wasInArray;
}

// The number is written without a check against the range, and value stays as it is.
bool JsonFieldWriter::Enum(std::string_view name, int64_t& value, int64_t, int64_t) {
  Name(name);
  writer_.Int(value);
  return false;
}

}  // namespace engine
