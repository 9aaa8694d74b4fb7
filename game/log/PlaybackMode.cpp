/*
 * Moves the phase kept in the shared RunSwitches, with held_ marking the mode that may do so.
 * Begin claims the phase only when it is Off; LogLoading and End leave it alone unless this object
 * holds it.
 */
#include "game/log/PlaybackMode.h"

#include "engine/io/Debug.h"
#include "game/core/RunSwitches.h"

namespace plateful {

PlaybackMode::~PlaybackMode() { End(); }

void PlaybackMode::Begin() {
  if (held_) return;
  RunSwitches& switches = RunSwitches::current();
  if (switches.playbackPhase_ != PlaybackPhase::Off) {
    engine::Debug::LogError("PlaybackMode: a log player already runs; this one does not start playback");
    return;
  }
  switches.playbackPhase_ = PlaybackPhase::PlayerStarted;
  held_ = true;
}

void PlaybackMode::LogLoading() {
  if (!held_) {
    engine::Debug::LogError("PlaybackMode: a log is loaded without a started log player; logging stays on");
    return;
  }
  RunSwitches::current().playbackPhase_ = PlaybackPhase::LogLoaded;
}

void PlaybackMode::End() {
  // Keeps the destructor of a copy or a refused mode from ending another mode's playback.
  if (!held_) return;
  // Logging and running end in one step: nothing can run between the two.
  RunSwitches::current().playbackPhase_ = PlaybackPhase::Off;
  held_ = false;
}

}  // namespace plateful
