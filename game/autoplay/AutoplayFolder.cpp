/*
 * Keeps a bot's data folder apart from a person's by means of a small JSON marker that lists the
 * autoplay runs made into it. Refusal decides from the game state file and the marker whether a
 * run may use the folder, and Mark then adds the run. That order matters: once Mark has written
 * the marker, Refusal lets a named game play over whatever state is there. MakeFreshFolder serves
 * runs that were given no folder.
 */
#include "game/autoplay/AutoplayFolder.h"

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/io/DataFolder.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "game/core/BuildUtils.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/state/GameState.h"

namespace plateful {

void AutoplayFolder::Run::Describe(engine::FieldVisitor& v) {
  v.Field("game", game);
  v.Field("seed", seed);
  v.Field("accuracy", accuracy);
  v.Field("outShare", outShare);
  v.Field("buildVersion", buildVersion);
  v.Field("startedAt", startedAt);
}

void AutoplayFolder::Marker::Describe(engine::FieldVisitor& v) {
  v.Field("madeBy", madeBy);
  v.Field("runs", runs);
}

std::filesystem::path AutoplayFolder::MarkerPath() {
  return std::filesystem::path(Paths::persistentData()) / kMarkerFileName;
}

std::optional<AutoplayFolder::Marker> AutoplayFolder::ReadMarker() {
  const std::filesystem::path file = MarkerPath();
  if (!engine::Files::FileExists(file)) return std::nullopt;
  engine::Result<std::string> text = engine::Files::ReadAllText(file);
  if (!text) return std::nullopt;
  Marker marker;
  // A marker that cannot be parsed or names another maker counts as no marker, so Refusal leans
  // towards refusing.
  if (!engine::Json::Read(text.value(), marker) || marker.madeBy != "autoplay") return std::nullopt;
  return marker;
}

std::optional<std::string> AutoplayFolder::Refusal(const AutoplayOptions& options) {
  const std::string state = GameState::filePath();
  // Without a game state there is nothing to overwrite, so any game may play here, marked or not.
  if (!engine::Files::FileExists(state)) return std::nullopt;
  if (options.game == AutoplayOptions::kAll) {
    // "all" earns every unlock from nothing, so it never plays over an earlier state.
    return "--autoplay all starts from a fresh state, but " + state +
           " already exists; give an empty folder with --data-dir, or leave --data-dir out";
  }
  if (!ReadMarker()) {
    return "the data folder " + engine::DataFolder::Root().generic_string() +
           " holds a game state that no autoplay made (" + MarkerPath().generic_string() +
           " is missing): it may be a child's progress, so autoplay will not play into it; give an empty folder "
           "with --data-dir, or leave --data-dir out";
  }
  return std::nullopt;
}

engine::Status AutoplayFolder::Mark(const AutoplayOptions& options) {
  // Earlier runs are kept and this one goes to the end; without a readable marker the list starts
  // empty.
  Marker marker = ReadMarker().value_or(Marker{});
  Run run;
  run.game = options.game;
  run.seed = std::to_string(options.seed);
  run.accuracy = options.accuracy;
  run.outShare = options.outShare;
  run.buildVersion = BuildUtils::ConfiguredBuildVersion();
  run.startedAt = Utils::currentTimeMillis();
  marker.runs.push_back(std::move(run));
  return engine::Files::WriteAllText(MarkerPath(), engine::Json::Write(marker, engine::JsonStyle::Indented),
                                     Paths::saveTempFolder());
}

engine::Result<std::filesystem::path> AutoplayFolder::MakeFreshFolder(std::string_view what) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  // mkdtemp replaces the X's in this buffer with the characters it chose, so the string must be
  // writable, and after success it holds the real path.
  std::string pattern = (base / ("plateful-" + std::string(what) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    return engine::Result<std::filesystem::path>::Error("cannot make a folder " + pattern + ": " +
                                                        std::strerror(errno));
  }
  return std::filesystem::path(pattern);
}

}  // namespace plateful
