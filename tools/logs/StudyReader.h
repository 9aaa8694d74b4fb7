#pragma once
// Finds the players' data below the paths a researcher names, one player at a time, so that the
// memory a pass needs depends on one player's files, not on the study's size. A path is:
//  - the collector's storage folder (archives/<player id>/<sha256>.zip): one player per folder;
//  - an upload archive (.zip with gamestate.json and log/...);
//  - a data folder (the game's persistent folder with data/, or its data/ folder itself), with
//    the archives still waiting in its upload<id>/ folder;
//  - any other folder: every path of these kinds below it (a folder of data folders).
// When two copies of a log are found (archives packed while its screen was open, a waiting
// archive and the device's file), the longer one is the whole one and is taken.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plateful::logs {

// The lines of one log, read as needed.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line feed; false at the end. `ended` tells whether a line feed
  // closed it (a torn last line has none).
  virtual bool Next(std::string& line, bool& ended) = 0;
};

struct PlayerLog {
  // "<Screen>/<millis>.log"
  std::string name;
  std::string screen;
  // Where it lies, for messages: a file path, or "<archive>!log/<Screen>/<millis>.log".
  std::string shown;
  std::function<std::unique_ptr<LineSource>()> open;
};

struct PlayerData {
  std::string playerId;
  // The folder or archive the player's data came from.
  std::string origin;
  // The latest gamestate.json, when there is one.
  std::optional<std::string> gamestate;
  bool autoplay = false;
  // Oldest first.
  std::vector<PlayerLog> logs;
};

class StudyReader {
 public:
  using PlayerCallback = std::function<void(const PlayerData&)>;
  using ProblemCallback = std::function<void(const std::string&)>;

  // Calls `player` for each player found below `paths`, in path order; a path that cannot be
  // read is reported through `problem` and passed over.
  static void ForEachPlayer(const std::vector<std::string>& paths, const PlayerCallback& player,
                            const ProblemCallback& problem);
};

}  // namespace plateful::logs
