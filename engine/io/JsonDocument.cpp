#include "engine/io/JsonDocument.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

// Builds JsonValues from the events of nlohmann's SAX parser, which reports each number with
// its text; a DOM from nlohmann would keep only a double.
class DocumentBuilder {
 public:
  using json = nlohmann::json;

  explicit DocumentBuilder(JsonValue& root) : root_(root) {}

  const std::string& error() const { return error_; }

  bool null() { return Add(JsonValue()); }
  bool boolean(bool value) { return Add(JsonValue::MakeBool(value)); }
  bool number_integer(json::number_integer_t value) { return Add(Integer(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return Add(Integer(value)); }
  bool number_float(json::number_float_t, const json::string_t& text) {
    return Add(JsonValue::MakeNumber(text, false));
  }
  bool string(json::string_t& value) { return Add(JsonValue::MakeString(std::move(value))); }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
  bool key(json::string_t& name) {
    key_ = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) { return Fail(e.what()); }

 private:
  template <class Int>
  static JsonValue Integer(Int value) {
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    return JsonValue::MakeNumber(std::string(text, result.ptr), true);
  }

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // Places `value` in the innermost open array or object, or as the root.
  JsonValue* Place(JsonValue value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    JsonValue& parent = *open_.back();
    if (parent.isArray()) return &parent.Append(std::move(value));
    return &parent.Add(std::move(key_), std::move(value));
  }

  bool Add(JsonValue value) {
    Place(std::move(value));
    return true;
  }

  bool Open(JsonValue container) {
    if (open_.size() >= JsonDocument::kMaxDepth) {
      return Fail("nesting deeper than " + std::to_string(JsonDocument::kMaxDepth) + " levels");
    }
    // The container is not moved while it is open: only its own children are appended.
    open_.push_back(Place(std::move(container)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  JsonValue& root_;
  std::vector<JsonValue*> open_;
  std::string key_;
  std::string error_;
};

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text) {
  JsonDocument document;
  DocumentBuilder builder(document.root_);
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {  // not expected from the SAX interface; never let it out
    document.error_ = e.what();
  }
  if (!parsed) {
    if (document.error_.empty()) document.error_ = builder.error();
    if (document.error_.empty()) document.error_ = "malformed JSON";
    document.root_ = JsonValue();
  }
  return document;
}

}  // namespace engine
