#pragma once
// The one way to turn log playback on and off, so that the switches the rest of the program asks
// move together: LogPlayback::running and GameState::readOnly (one value) and
// LogManager::disabled. The log player holds one and calls it at these steps of its own:
//   its screen start, first:  Begin()       running (and read-only) from here
//   Load, first step:         LogLoading()  nothing is logged from here on
//   Close, last:              End()         logging back on and running off, once the screen's
//                                           own close has run — so the save of that close is
//                                           refused too (and its log lines, once a log loaded)
// A mode still held when it is destroyed ends then, so a player that goes without closing does
// not leave the game state frozen. It acts on the current scene's RunSwitches.

namespace plateful {

class PlaybackMode {
 public:
  PlaybackMode() = default;
  // A copy (the player made from its template) holds nothing: it begins on its own start.
  PlaybackMode(const PlaybackMode&) {}
  PlaybackMode& operator=(const PlaybackMode&) = delete;
  ~PlaybackMode();

  // The player screen starts. Refused, with an error, while another mode is held.
  void Begin();
  // A log is about to be loaded. Refused, with an error, unless this mode has begun.
  void LogLoading();
  // The player's close has run. Nothing when this mode is not held.
  void End();

  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace plateful
