#pragma once
// The checks an upload passes before anything is stored: the game's form (the text fields
// "playerId", "buildVersion", "gamestate" and then the archive as a file part, in that order), a
// player id of the game's format (or one the study's pattern matches whole, when one is set), a build version text, a
// game state that parses as a JSON object, and an archive that libzip opens whose entries have relative names without
// "..", whose count and whose bytes when unpacked stay within bounds (a zip bomb is refused), and whose entries all
// unpack with their checksums right.

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/collector/MultipartForm.h"

namespace plateful::collector {

struct UploadLimits {
  std::uint64_t maxEntries = 20000;
  std::uint64_t maxUnpackedBytes = 2ull * 1024 * 1024 * 1024;
  // The study's own ids (--player-id-pattern), taken besides the game's when they are safe ids.
  std::optional<std::regex> playerIdPattern;
};

struct UploadCheck {
  // BadForm: not the game's form at all (answered as a bad request). Refused: the game's form
  // whose content fails a check (answered with success false and the reason, which the game
  // shows).
  enum class Outcome { Ok, BadForm, Refused };

  Outcome outcome = Outcome::Ok;
  std::string reason;
  std::string playerId;
  std::string buildVersion;
  std::string gamestate;
  std::string_view archive;  // a view into the request's body

  static UploadCheck Check(const std::vector<MultipartPart>& parts, const UploadLimits& limits);

  // The game's player id: "L" and four characters of its alphabet (GameState::kAlphabet).
  static bool IsPlayerId(std::string_view id);
  // 1 to 32 of A-Z, a-z, 0-9, "-" and "_": the id names a storage folder, whatever a pattern allows.
  static bool IsSafeId(std::string_view id);
  // A zip entry name that stays inside the folder it is unpacked into.
  static bool IsSafeEntryName(std::string_view name);
  // Opens and reads the whole archive; empty when it passes, else the reason.
  static std::string CheckArchive(std::string_view archive, const UploadLimits& limits);
};

}  // namespace plateful::collector
