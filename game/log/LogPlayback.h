#pragma once
// The switches of the log player that the rest of the program asks while a recorded log is
// replayed: the game state is read-only, logging is off and the mini-games skip their live
// logic. The player sets them for the length of a replay; false at program start.

namespace plateful {

class LogPlayback {
 public:
  // A recorded log is being replayed.
  static inline bool running = false;
  // The replay shows the result panel at a recorded "result" event.
  static inline bool wantsResultPanel = false;
};

}  // namespace plateful
