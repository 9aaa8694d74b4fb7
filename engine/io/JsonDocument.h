#pragma once
// A parsed JSON text. Parsing never throws: malformed text gives a document that is not ok(),
// with a message saying what is wrong and where, and a null root.

#include <string>
#include <string_view>

#include "engine/io/JsonValue.h"

namespace engine {

class JsonDocument {
 public:
  // Deeper nesting is refused as malformed: no record of ours comes near it, and it keeps the
  // recursive walks over the values (writing, freeing) far from the stack's end.
  static constexpr std::size_t kMaxDepth = 256;

  static JsonDocument Parse(std::string_view text);

  bool ok() const { return error_.empty(); }
  explicit operator bool() const { return ok(); }
  // Empty when ok.
  const std::string& error() const { return error_; }
  const JsonValue& root() const { return root_; }

 private:
  JsonValue root_;
  std::string error_;
};

}  // namespace engine
