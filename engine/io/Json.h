#pragma once
// Records to JSON text and back: the two calls the rest of the program uses.
//
//   std::string text = Json::Write(state, JsonStyle::Indented);
//   JsonReadResult read = Json::Read(text, state);  // fills the members present
//   if (!read) Debug::LogError(file + " error " + read.error);

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonTextWriter.h"
#include "engine/io/JsonValue.h"
#include "engine/io/Serializable.h"

namespace engine {

struct JsonReadResult {
  // False when the text is not JSON or its top level is not an object; nothing was read then.
  bool ok = false;
  std::string error;
  // Members that were skipped (wrong kind, out of range); the fields kept their values. Each is
  // also written to the debug log. The rest of the record was read.
  std::vector<std::string> skipped;

  explicit operator bool() const { return ok; }
};

class Json {
 public:
  // The record as one JSON object, members in Describe order. Cannot fail: a value JSON cannot
  // hold is written as null (non-finite floats, polymorphic records of unregistered types, the
  // latter with an error in the debug log).
  static std::string Write(const Serializable& record, JsonStyle style = JsonStyle::Compact);
  // Appends the same text to `out` (saves an allocation per log line).
  static void AppendTo(std::string& out, const Serializable& record, JsonStyle style = JsonStyle::Compact);

  // Overwrites the fields of `record` that the JSON object names. Never throws.
  static JsonReadResult Read(std::string_view text, Serializable& record);
  static JsonReadResult Read(const JsonValue& object, Serializable& record);
};

}  // namespace engine
