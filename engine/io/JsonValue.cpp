/*
 * Holds a JSON document as a tree of values that own their children, with kind_ telling which of
 * the other fields count. The Make functions start from null and set the kind; Append, SetElements
 * and Add then fill arrays and objects without checking it, and the As getters convert on request.
 * Number text is kept and parsed only when asked for, which lets Write send it back out through
 * JsonTextWriter unchanged.
 */
#include "engine/io/JsonValue.h"

#include "engine/io/FloatText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

JsonValue JsonValue::MakeBool(bool value) {
  JsonValue v;
  v.kind_ = Kind::Bool;
  v.bool_ = value;
  return v;
}

// Neither argument is checked: the flag alone decides whether AsInt64 tries to parse the text.
JsonValue JsonValue::MakeNumber(std::string text, bool isInteger) {
  JsonValue v;
  v.kind_ = Kind::Number;
  v.text_ = std::move(text);
  v.isInteger_ = isInteger;
  return v;
}

JsonValue JsonValue::MakeString(std::string text) {
  JsonValue v;
  v.kind_ = Kind::String;
  v.text_ = std::move(text);
  return v;
}

JsonValue JsonValue::MakeArray() {
  JsonValue v;
  v.kind_ = Kind::Array;
  return v;
}

JsonValue JsonValue::MakeObject() {
  JsonValue v;
  v.kind_ = Kind::Object;
  return v;
}

const char* JsonValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a flag";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a text";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "?";
}

std::optional<bool> JsonValue::AsBool() const {
  if (kind_ != Kind::Bool) return std::nullopt;
  return bool_;
}

std::optional<std::int64_t> JsonValue::AsInt64() const {
  if (!isInteger()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text_.data() + text_.size();
  auto [ptr, error] = std::from_chars(text_.data(), end, value);
  // A number beyond 64 bits, such as 9223372036854775808, is reported as an error, while a
  // character that does not belong to an integer just stops the parse early, so both are tested.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::int32_t> JsonValue::AsInt32() const {
  const std::optional<std::int64_t> wide = AsInt64();
  // 2147483648 parses as 64 bits but is one above the maximum, so it gives nothing instead of
  // wrapping.
  if (!wide || *wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*wide);
}

std::optional<float> JsonValue::AsFloat() const {
  if (kind_ != Kind::Number) return std::nullopt;
  return FloatText::ParseFloat(text_);
}

std::optional<double> JsonValue::AsDouble() const {
  if (kind_ != Kind::Number) return std::nullopt;
  return FloatText::ParseDouble(text_);
}

std::optional<std::string_view> JsonValue::AsString() const {
  if (kind_ != Kind::String) return std::nullopt;
  return std::string_view(text_);
}

std::string_view JsonValue::numberText() const {
  return kind_ == Kind::Number ? std::string_view(text_) : std::string_view();
}

std::size_t JsonValue::size() const {
  if (kind_ == Kind::Array) return elements_.size();
  if (kind_ == Kind::Object) return members_.size();
  return 0;
}

const JsonValue* JsonValue::At(std::size_t index) const {
  if (kind_ != Kind::Array || index >= elements_.size()) return nullptr;
  return &elements_[index];
}

const JsonValue* JsonValue::Member(std::string_view name) const {
  if (kind_ != Kind::Object) return nullptr;
  // Searching from the back lets the last duplicate win: {"a":1,"a":2} gives 2, although size()
  // counts both and Write puts out both.
  for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
    if (it->name == name) return &it->value;
  }
  return nullptr;
}

JsonValue& JsonValue::Append(JsonValue value) {
  elements_.push_back(std::move(value));
  // The reference holds only until the next element is added, since the vector may move its
  // elements when it grows.
  return elements_.back();
}

void JsonValue::SetElements(std::vector<JsonValue> elements) { elements_ = std::move(elements); }

JsonValue& JsonValue::Add(std::string name, JsonValue value) {
  members_.push_back({std::move(name), std::move(value)});
  return members_.back().value;
}

std::string JsonValue::ToText(JsonStyle style) const {
  std::string out;
  JsonTextWriter writer(out, style);
  Write(writer);
  return out;
}

void JsonValue::Write(JsonTextWriter& writer) const {
  switch (kind_) {
    case Kind::Null:
      writer.Null();
      break;
    case Kind::Bool:
      writer.Bool(bool_);
      break;
    case Kind::Number:
      // Goes out as stored, so 1.50 stays 1.50 where a float would be written as 1.5.
      writer.RawNumber(text_);
      break;
    case Kind::String:
      writer.String(text_);
      break;
    case Kind::Array:
      writer.BeginArray();
      // Each level of nesting is one more recursive call; commas and line breaks come from the
      // writer's own state.
      for (const JsonValue& element : elements_) element.Write(writer);
      writer.EndArray();
      break;
    case Kind::Object:
      writer.BeginObject();
      for (const JsonMember& member : members_) {
        writer.Key(member.name);
        member.value.Write(writer);
      }
      writer.EndObject();
      break;
  }
}

}  // namespace engine
