#pragma once
// The interface of everything that replays logged records: screens, draggable items, the heart
// and the speech bubble. The log player offers each record of a frame to its handlers in turn.

namespace plateful {

class LogEventBase;

class PlaybackEventHandler {
 public:
  virtual ~PlaybackEventHandler() = default;
  // Called by the log player with one replayed record; applies it if it concerns this component
  // and returns true when it was consumed, so that no further handler is offered it.
  virtual bool HandlePlaybackEvent(const LogEventBase& logEvent) = 0;
  // Called once on every handler after a log is loaded and before its first record: puts the
  // component into the state in which a recording begins.
  virtual void PreparePlayback() = 0;
};

}  // namespace plateful
