#pragma once
// Where the log player is, in the order of its steps. The switches the rest of the program asks
// follow from it: running (and the game state read-only) from the player's start, logging off
// from its first load of a log, both back off once its close has run.

namespace plateful {

enum class PlaybackPhase {
  Off,            // no log player
  PlayerStarted,  // the player screen has started: running, and its own start is still logged
  LogLoaded,      // a log was loaded (or failed to load): running, and nothing is logged
};

}  // namespace plateful
