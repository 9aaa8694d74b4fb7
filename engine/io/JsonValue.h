#pragma once
// One value of a parsed JSON document: null, a flag, a number, a text, an array or an object.
// Objects keep their members in document order. Numbers keep their text, so that a float reads
// back bit-exact (it is parsed as a float, not through a double) and a 64-bit integer exactly.
// The typed getters return nothing when the value has another kind or does not fit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonTextWriter.h"

namespace engine {

struct JsonMember;

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  JsonValue() = default;  // null
  static JsonValue MakeBool(bool value);
  // `text` must be a JSON number; `isInteger` when it has no fraction and no exponent.
  static JsonValue MakeNumber(std::string text, bool isInteger);
  static JsonValue MakeString(std::string text);
  static JsonValue MakeArray();
  static JsonValue MakeObject();

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isInteger() const { return kind_ == Kind::Number && isInteger_; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  // "null", "a flag", "a number", "a text", "an array" or "an object", for messages.
  static const char* KindName(Kind kind);

  std::optional<bool> AsBool() const;
  // Only JSON integers (no fraction, no exponent) within the type's range.
  std::optional<std::int32_t> AsInt32() const;
  std::optional<std::int64_t> AsInt64() const;
  // Any JSON number within the type's finite range; the nearest value to its text.
  std::optional<float> AsFloat() const;
  std::optional<double> AsDouble() const;
  // The text of a string (unescaped); valid as long as this value is.
  std::optional<std::string_view> AsString() const;
  // The number as written in the document.
  std::string_view numberText() const;

  // Elements of an array, members of an object; empty for other kinds.
  std::size_t size() const;
  const std::vector<JsonValue>& elements() const { return elements_; }
  const std::vector<JsonMember>& members() const { return members_; }
  // An array's element, or null when out of range or not an array.
  const JsonValue* At(std::size_t index) const;
  // An object's member of that name (the last one, when a name repeats), or null.
  const JsonValue* Member(std::string_view name) const;

  // Building (used by the parser).
  JsonValue& Append(JsonValue value);
  // An array's elements all at once, in a vector of their number.
  void SetElements(std::vector<JsonValue> elements);
  JsonValue& Add(std::string name, JsonValue value);

  // The value as JSON text; numbers exactly as they were written.
  std::string ToText(JsonStyle style = JsonStyle::Compact) const;
  void Write(JsonTextWriter& writer) const;

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  bool isInteger_ = false;
  std::string text_;  // a string's text or a number's text
  std::vector<JsonValue> elements_;
  std::vector<JsonMember> members_;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

}  // namespace engine
