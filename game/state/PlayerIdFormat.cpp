/*
 * Decides whether a text may be a player id and words the refusal. Refusal accepts the game's own
 * format first; only when the settings hold a pattern does it go on to IsSafe and then to the
 * pattern.
 */
#include "game/state/PlayerIdFormat.h"

#include <regex>

#include "engine/io/Debug.h"
#include "game/core/Settings.h"
#include "game/state/GameState.h"

namespace plateful {

bool PlayerIdFormat::IsGameFormat(std::string_view id) {
  // The size test comes first, so an empty id never reaches id[0].
  return id.size() == 5 && id[0] == 'L' &&
         id.substr(1).find_first_not_of(GameState::kAlphabet) == std::string_view::npos;
}

bool PlayerIdFormat::IsSafe(std::string_view id) {
  constexpr std::string_view kSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  return !id.empty() && id.size() <= kMaxLength && id.find_first_not_of(kSafe) == std::string_view::npos;
}

std::optional<std::string> PlayerIdFormat::Refusal(std::string_view id) {
  if (IsGameFormat(id)) return std::nullopt;
  // Cut to 40 characters (32 + 8): the message stays short, yet an overlong id still shows more
  // than the limit.
  const std::string shown = "\"" + std::string(id.substr(0, kMaxLength + 8)) + "\"";
  const std::string& pattern = Settings::Get().playerIdPattern;
  if (!pattern.empty()) {
    // Tested before the pattern, so even a pattern like ".*" cannot let through a slash or 33
    // characters.
    if (!IsSafe(id)) {
      return shown + " is not a player id: an id has 1 to " + std::to_string(kMaxLength) + " letters, digits, - or _";
    }
    // Settings only keeps a pattern that compiled, so this does not throw.
    if (std::regex_match(id.begin(), id.end(), std::regex(pattern))) return std::nullopt;
    return shown + " is not a player id: it matches neither the game's format nor the study's pattern " + pattern;
  }
  return shown + " is not a player id: an id is L and four of " + std::string(GameState::kAlphabet);
}

std::string PlayerIdFormat::Description() {
  return Settings::Get().playerIdPattern.empty() ? "L and 4 characters" : "L and 4 characters or a study code";
}

}  // namespace plateful
