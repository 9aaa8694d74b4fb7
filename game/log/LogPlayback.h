#pragma once
// The log player screen: lists the recorded logs of every screen type (the mini-games in menu
// order, the journal last), and replays the log tapped there through its LogReplay, paced by the
// playback controls. While it runs, the rest of the program asks its switches: the game state is
// read-only, logging is off once a log is loaded, and the mini-games skip their live logic.
// They move only with the screen's PlaybackMode (start, first load, close).

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/RunSwitch.h"
#include "game/log/LogReplay.h"
#include "game/log/PlaybackMode.h"
#include "game/screens/ScreenBase.h"

namespace plateful {

class LogFileSelector;
class LogPlaybackControl;

class LogPlayback : public ScreenBase {
  PLATEFUL_COMPONENT(LogPlayback, ScreenBase)

  // From the start of the log player screen until its close has run.
  static constexpr RunSwitchView<&RunSwitches::playbackRunning> running{};
  // The replay shows the result panel at a recorded "result" event (set by the playback
  // controls' result button).
  static constexpr RunSwitch<&RunSwitches::wantsResultPanel> wantsResultPanel{};

  static constexpr std::string_view fileSelectorsName = "LogFileSelectors";
  static constexpr std::string_view fileSelectorTemplateName = "LogFileSelectorTemplate";

  engine::Ref<LogPlaybackControl> ctrl;

  // The template building step: the controls' speed buttons, and one file list per screen type
  // from the list template.
  void Rebuild() override;
  // Called by a file list when one of its entries is tapped.
  void OnFileSelected(LogFileSelector& lfs, const std::string& file);
  // Reads the log and starts its replay: the recorded screen opens over the player and the
  // controls show. False when the file cannot be replayed: the lists stay, the controls hidden.
  bool Load(const std::string& file);
  int32_t GetStartPlayingOffset() const { return replay_.GetStartPlayingOffset(); }
  void SetTime(int32_t millis) { replay_.SetTime(millis); }
  // Called once per frame by the controls: the queued records of one recorded frame.
  void Dispatch() { replay_.Dispatch(); }
  bool hasResult() const { return replay_.hasResult(); }
  const LogReplay& replay() const { return replay_; }
  // Leaves the player: the controls go back below it, the screen closes, and then playback ends.
  void Close() override;

  void VisitRefs(engine::RefVisitor& v) { v(ctrl); }

 protected:
  // Start step: playback begins, the screen's own start, controls hidden, the file lists filled
  // from the log folders.
  void Start() override;

 private:
  PlaybackMode mode_;
  LogReplay replay_;
};

}  // namespace plateful
