/*
 * Cuts a line at its first brace and, separately, checks how a tag is spelled; Split itself
 * accepts any tag, even an empty one. The returned views point into the caller's text, which must
 * outlive them.
 */
#include "game/log/LogLineFormat.h"

#include <cctype>

namespace plateful {

namespace {

bool IsNamePart(std::string_view part) {
  if (part.empty()) return false;
  for (const char c : part) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

std::optional<LogLineFormat> LogLineFormat::Split(std::string_view line) {
  const std::size_t brace = line.find('{');
  if (brace == std::string_view::npos) return std::nullopt;
  return LogLineFormat{line.substr(0, brace), line.substr(brace)};
}

bool LogLineFormat::IsWellFormedTag(std::string_view tag) {
  const std::size_t plus = tag.find('+');
  // A second "+" fails in the right part: "A+B+C" is tested as "A" and "B+C".
  return plus != std::string_view::npos && IsNamePart(tag.substr(0, plus)) && IsNamePart(tag.substr(plus + 1));
}

}  // namespace plateful
