#pragma once
// The values that live for one run of the program and are never saved: the test menu's switches
// and unlock state, and where the log player is. They are held per scene (the program runs one
// scene; every test builds its own), so each starts with everything off. The rest of the program
// reaches them by their usual names — TestManager::shortGames, LogPlayback::running,
// GameState::readOnly, LogManager::disabled — through the proxies of RunSwitch.h.

#include <string>

#include "game/log/PlaybackPhase.h"

namespace plateful {

class PlaybackMode;

class RunSwitches {
 public:
  // The test menu: every food game but the master chef presents 5 items per play; every
  // mini-game counts as unlocked; the master chef shows its information tables.
  bool shortGames = false;
  bool overrideGameLock = false;
  bool masterChefCheatTables = false;
  // The test menu's unlock taps entered so far in this attempt, and whether it is unlocked.
  std::string curUnlockSequence;
  bool unlocked = false;

  // The playback controls ask for the result panel at a replayed "result" record.
  bool wantsResultPanel = false;

  PlaybackPhase playbackPhase() const { return playbackPhase_; }
  // From the player's start until its close has run: the game state is read-only and the
  // mini-games skip their live logic.
  bool playbackRunning() const { return playbackPhase_ != PlaybackPhase::Off; }
  // From the player's first load of a log until its close has run: nothing is logged.
  bool loggingDisabled() const { return playbackPhase_ == PlaybackPhase::LogLoaded; }

  // The current scene's switches; with no scene, one set kept for the whole process.
  static RunSwitches& current();

 private:
  friend class PlaybackMode;  // the only one that moves the phase
  PlaybackPhase playbackPhase_ = PlaybackPhase::Off;
};

}  // namespace plateful
