#pragma once
// The data folder an autoplay run writes into, and the mark that tells a bot's folder from a
// child's. Every run adds itself to "<data folder>/data/autoplay.json" before its first frame
// (game, seed, accuracy, build version, start time), so an uploaded archive made by the bot
// carries the mark inside its data/ folder. A folder whose game state has no mark belongs to a
// child and is refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Result.h"
#include "engine/io/Serializable.h"
#include "engine/io/Status.h"
#include "game/autoplay/AutoplayOptions.h"

namespace plateful {

class AutoplayFolder {
 public:
  static constexpr std::string_view kMarkerFileName = "autoplay.json";

  // One autoplay run into the folder.
  struct Run final : engine::Serializable {
    std::string game;
    std::string seed;  // as text: a seed may exceed what a JSON reader keeps exactly
    float accuracy = 0;
    float outShare = 0;
    std::string buildVersion;
    int64_t startedAt = 0;  // UTC milliseconds
    void Describe(engine::FieldVisitor& v) override;
  };
  struct Marker final : engine::Serializable {
    std::string madeBy = "autoplay";
    std::vector<Run> runs;
    void Describe(engine::FieldVisitor& v) override;
  };

  // "<persistent data folder>/data/autoplay.json".
  static std::filesystem::path MarkerPath();
  // The current data folder's marker; nullopt when there is none or it cannot be read.
  static std::optional<Marker> ReadMarker();

  // Why `options` may not play into the current data folder, or nullopt when it may: "all"
  // needs a folder without a game state; any game refuses a game state that no autoplay made.
  static std::optional<std::string> Refusal(const AutoplayOptions& options);

  // Adds this run to the marker (made when missing).
  static engine::Status Mark(const AutoplayOptions& options);

  // A new, empty folder below the system's temporary folder ("plateful-<what>-XXXXXX"), for a
  // tool run that was given no --data-dir.
  static engine::Result<std::filesystem::path> MakeFreshFolder(std::string_view what);
};

}  // namespace plateful
