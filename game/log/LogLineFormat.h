#pragma once
// The grammar of one event log line, shared by the game's log reader and the research tools:
// the file starts with the header "logver:2"; every further line is a type tag ("Class+Record")
// immediately followed by the record as one JSON object. Plain C++: no SDL, no game types.

#include <optional>
#include <string_view>

namespace plateful {

struct LogLineFormat {
  static constexpr std::string_view kHeader = "logver:2";

  std::string_view tag;
  // From the first "{" to the end of the line.
  std::string_view json;

  // The tag and JSON of `line`; none when it holds no "{".
  static std::optional<LogLineFormat> Split(std::string_view line);
  // "Name+Name": letters, digits and underscores on both sides of one "+".
  static bool IsWellFormedTag(std::string_view tag);
};

}  // namespace plateful
