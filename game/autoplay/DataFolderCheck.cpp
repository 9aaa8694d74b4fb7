/*
 * Inspects a data folder after a run and gathers counts and problems into one report. The logs are
 * checked first, then the game state, then leftover temporary files; this part needs no reference.
 * With a reference folder, each of its logs is reduced to a list of keys and compared with the log
 * at the same place in the checked folder. A log that breaks off early adds to the lost records,
 * while one that disagrees is a problem.
 */
#include "game/autoplay/DataFolderCheck.h"

#include <algorithm>
#include <map>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "game/log/LogCheck.h"
#include "game/log/LogLine.h"
#include "game/state/GameState.h"

namespace plateful {

namespace {

namespace fs = std::filesystem;

// Two records count as the same when these three agree; whatever else a record holds is not
// compared.
struct Key {
  std::string tag, eventName;
  int32_t frameIdx = 0;
  bool operator==(const Key&) const = default;
};

// The whole records of a log, in order (a torn last line left out).
std::vector<Key> Records(const std::string& file) {
  std::vector<Key> keys;
  engine::Result<std::string> text = engine::Files::ReadAllText(file);
  if (!text) return keys;
  std::string_view rest = text.value();
  bool header = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // A rest without a line break is a last line cut off while being written, so it is dropped.
    if (end == std::string_view::npos) break;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    // The first line is the log's header, not a record; exchange clears the flag as it is tested,
    // so just that line is skipped.
    if (std::exchange(header, false)) continue;
    if (engine::Result<LogLine> parsed = LogLine::Parse(line)) {
      keys.push_back({parsed.value().tag, parsed.value().record->eventName, parsed.value().record->frameIdx});
    }
  }
  return keys;
}

// The log files of each screen folder, in order of their names (the order they were made).
std::map<std::string, std::vector<std::string>> LogsByScreen(const fs::path& folder) {
  std::map<std::string, std::vector<std::string>> logs;
  for (const std::string& screen : engine::Files::ListFolders(folder / "data/log")) {
    logs[fs::path(screen).filename().string()] = engine::Files::ListFiles(screen, "*.log");
  }
  return logs;
}

}  // namespace

std::string DataFolderCheck::Report::Line() const {
  return "logs=" + std::to_string(logFiles) + " records=" + std::to_string(records) +
         " torn=" + std::to_string(tornLastLines) + " state=" + (stateFile ? "yes" : "no") +
         " plays=" + std::to_string(playCnt) + " player=" + (playerId.empty() ? "-" : playerId) +
         " lost=" + std::to_string(lostRecords) + " problems=" + std::to_string(problems.size());
}

DataFolderCheck::Report DataFolderCheck::Check(const fs::path& folder, const std::optional<fs::path>& reference) {
  Report report;
  LogCheck::Options options;
  options.allowTornLastLine = true;
  // Stays at -1 when the folder holds no record, and then no record from frame 0 onwards counts as
  // lost.
  int32_t newestFrame = -1;
  for (const LogCheck::Report& log : LogCheck::CheckFolder(folder / "data/log", options)) {
    ++report.logFiles;
    report.records += log.records;
    report.tornLastLines += log.tornLastLine ? 1 : 0;
    report.problems.insert(report.problems.end(), log.problems.begin(), log.problems.end());
  }

  const fs::path state = folder / "data/gamestate.json";
  std::error_code error;
  if (fs::exists(state, error)) {
    report.stateFile = true;
    GameState read;
    engine::Result<std::string> text = engine::Files::ReadAllText(state);
    const engine::JsonReadResult parsed = text ? engine::Json::Read(text.value(), read) : engine::JsonReadResult{};
    if (!text || !parsed) {
      report.problems.push_back(state.generic_string() + ": not whole: " + (text ? parsed.error : text.message()));
    } else {
      report.playerId = read.playerId;
      for (const auto& game : read.gameStats) report.playCnt += game->PlayCnt();
    }
  }
  for (const std::string& file : engine::Files::ListFiles(folder, "*", true)) {
    const std::string name = fs::path(file).filename().string();
    // The text may stand anywhere in the name, so a name such as "gamestate.json.tmp1" is found
    // too.
    if (name.find(".tmp") != std::string::npos) report.problems.push_back(file + ": a temporary file is left");
  }

  if (!reference) return report;
  const auto checked = LogsByScreen(folder);
  std::map<std::string, std::vector<std::vector<Key>>> records;
  for (const auto& [screen, files] : checked) {
    for (const std::string& file : files) {
      records[screen].push_back(Records(file));
      // The newest frame is taken over the logs of all screens, because a later record in any of
      // them shows that the run had got that far.
      if (!records[screen].back().empty()) newestFrame = std::max(newestFrame, records[screen].back().back().frameIdx);
    }
  }
  for (const auto& [screen, files] : LogsByScreen(*reference)) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::vector<Key> expected = Records(files[i]);
      const std::vector<Key> none;
      // Logs are paired by their place in the name order. A missing file, or a whole missing
      // screen, is treated as an empty log, so its records can count as lost.
      const std::vector<Key>& got = i < records[screen].size() ? records[screen][i] : none;
      // Just the length both logs share is compared, so a shorter log passes here and its missing
      // tail is counted below.
      if (!std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(std::min(got.size(), expected.size())),
                      expected.begin())) {
        report.problems.push_back(screen + " log " + std::to_string(i + 1) + " differs from the reference run");
        continue;
      }
      for (std::size_t r = got.size(); r < expected.size(); ++r) {
        // With the newest frame at 120, missing records of frames 118, 120 and 125 add one loss,
        // for 118. Frame 120 is left out because the run may have stopped in the middle of it.
        if (expected[r].frameIdx < newestFrame) ++report.lostRecords;
      }
    }
  }
  return report;
}

}  // namespace plateful
