#pragma once
// What may be a player id: the game's own ids ("L" and four characters of GameState::kAlphabet),
// or a study's own codes when settings.json names a `playerIdPattern` (a regular expression that
// must match the whole id). Every id also names the upload folder and its archives, so it is at
// most kMaxLength letters, digits, "-" and "_", whatever a pattern allows.

#include <optional>
#include <string>
#include <string_view>

namespace plateful {

class PlayerIdFormat {
 public:
  static constexpr std::size_t kMaxLength = 32;

  // "L" and four characters of GameState::kAlphabet.
  static bool IsGameFormat(std::string_view id);
  // 1 to kMaxLength of A-Z, a-z, 0-9, "-" and "_": safe as a folder and a file name.
  static bool IsSafe(std::string_view id);
  // Nullopt when `id` may be the player id (the game's format, or a safe whole match of the
  // settings' pattern); otherwise the text that tells the researcher why not.
  static std::optional<std::string> Refusal(std::string_view id);
  // A few words for the id dialog: what an id looks like with the settings in use (the
  // refusal gives the details).
  static std::string Description();
};

}  // namespace plateful
