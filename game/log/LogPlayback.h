#pragma once
// The switches of the log player that the rest of the program asks while a recorded log is
// replayed: the game state is read-only, logging is off and the mini-games skip their live
// logic. They belong to the current scene's RunSwitches, so each run starts with them off;
// `running` moves only with the player's PlaybackMode.

#include "game/core/RunSwitch.h"

namespace plateful {

class LogPlayback {
 public:
  // From the start of the log player screen until its close has run.
  static constexpr RunSwitchView<&RunSwitches::playbackRunning> running{};
  // The replay shows the result panel at a recorded "result" event (set by the playback
  // controls' result button).
  static constexpr RunSwitch<&RunSwitches::wantsResultPanel> wantsResultPanel{};
};

}  // namespace plateful
