#pragma once
// `plateful-logs export` and `summary`: one pass over the study, player by player and log by log,
// writing each record's rows as it is read. Only a small tally per player (plays and best stars
// per game, answers, first and last record) is kept until the end, for players.csv and the
// summary; the records themselves are never held.

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tools/logs/StudyReader.h"

namespace plateful::logs {

class StudyExport {
 public:
  struct GameTally {
    int plays = 0;
    int bestStars = 0;
    int answers = 0;
    int rightAnswers = 0;
  };
  struct PlayerTally {
    std::string playerId;
    std::string origin;
    bool autoplay = false;
    int logs = 0;
    int problems = 0;
    // Lines with a problem that kept their record out of the tables.
    int rejectedLines = 0;
    int64_t firstSeen = 0;
    int64_t lastSeen = 0;
    double activeSec = 0;
    std::map<std::string, GameTally> games;
  };

  // With `outDir` empty nothing is written (the summary's pass).
  explicit StudyExport(const std::string& outDir);
  StudyExport(const StudyExport&) = delete;
  StudyExport& operator=(const StudyExport&) = delete;
  ~StudyExport();

  // False (with the reason) when a table cannot be made.
  bool Open(std::string& error);
  void AddPlayer(const PlayerData& player);
  // Writes players.csv; false when a table could not be written completely.
  bool Finish(std::string& error);

  const std::vector<PlayerTally>& players() const { return players_; }
  // The per-player table of the summary.
  static void WriteSummary(std::ostream& out, const std::vector<PlayerTally>& players);

 private:
  struct Tables;
  void AddLog(const PlayerData& player, const PlayerLog& log, PlayerTally& tally);

  std::string outDir_;
  std::unique_ptr<Tables> tables_;
  std::vector<PlayerTally> players_;
};

}  // namespace plateful::logs
