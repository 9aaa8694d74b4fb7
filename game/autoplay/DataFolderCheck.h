#pragma once
// Checks what a run (perhaps killed at any moment) left in a data folder: every event log passes
// LogCheck (a torn last line allowed), gamestate.json is absent or whole, and no temporary file
// of a save is left in the folder or beside its data/. With a reference folder (the same run,
// not killed), also counts the records lost: records of the reference that a log of the checked
// folder lacks although the run had got past their frame (its newest record on disk is later).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plateful {

class DataFolderCheck {
 public:
  struct Report {
    int logFiles = 0;
    int records = 0;
    int tornLastLines = 0;
    bool stateFile = false;
    int playCnt = 0;  // sum of playCnt over the game state's mini-games
    std::string playerId;
    int lostRecords = 0;  // against the reference
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
    // "logs=… records=… torn=… state=yes plays=… lost=… problems=…"
    std::string Line() const;
  };

  // `folder` is a persistent data folder (the one holding data/).
  static Report Check(const std::filesystem::path& folder,
                      const std::optional<std::filesystem::path>& reference = std::nullopt);
};

}  // namespace plateful
