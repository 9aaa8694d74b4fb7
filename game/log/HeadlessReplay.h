#pragma once
// Replays logs without the log player screen, for `plateful --headless --replay LOG` and
// `--headless --verify-replay DATA_DIR` and the tests that check replays: through the same
// LogReplay as the screen, paced as its play buttons pace it, one frame at a time by the caller's
// frame step.
//
// Made before the game's scene is built, it holds playback (PlaybackMode) with logging off from
// the first frame: the start screen that the scene opens logs nothing either, the game state is
// read-only, and the run writes no log and never saves.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Result.h"
#include "game/log/LogReplay.h"
#include "game/log/PlaybackMode.h"
#include "game/log/ReplayFidelity.h"

namespace plateful {

class HeadlessReplay {
 public:
  // Runs one frame of the scene (its clocks advanced by `frameSeconds`).
  using StepFrame = std::function<void()>;

  struct Summary {
    std::string file;
    int loaded = 0;
    int applied = 0;
    int unhandled = 0;
    int32_t durationMillis = 0;
    int frames = 0;
    int unknownTagLines = 0;
    bool tornLastLine = false;
    // "replayed FILE: records loaded=412 applied=300 unhandled=112 duration=41.20s" (and what
    // the reader left out, when it left anything out).
    std::string Line() const;
  };

  struct Verdict {
    std::string file;
    std::string error;  // the log could not be replayed
    ReplayFidelity::Report report;
    bool ok() const { return error.empty() && report.faithful(); }
    // "ok FILE (312 records, 41 checks)", "MISMATCH FILE: …", "UNREADABLE FILE: …"
    std::string Line() const;
  };

  HeadlessReplay(StepFrame stepFrame, float frameSeconds);

  // Replays `file` to its end at `speed` (recorded milliseconds per real one), with or without
  // the result panel at a "result" record. The error says why a file cannot be replayed.
  engine::Result<Summary> Replay(const std::string& file, float speed, bool resultPanel);
  // Replays `file` to its end at the result button's speed and compares the end state.
  Verdict Verify(const std::string& file);
  // The event logs below `dataDir` (<…>/log/<screen>/<name>.log), in path order.
  static std::vector<std::string> FindLogs(const std::string& dataDir);

  const LogReplay& replay() const { return replay_; }

 private:
  StepFrame stepFrame_;
  float frameSeconds_;
  PlaybackMode mode_;
  LogReplay replay_;
};

}  // namespace plateful
