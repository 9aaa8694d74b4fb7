#pragma once
// What every component that a log replay drives implements. The log player offers each record
// of a replayed frame to its handlers in turn, until one consumes it.

namespace plateful {

class LogEventBase;

class PlaybackEventHandler {
 public:
  virtual ~PlaybackEventHandler() = default;
  // Called by the log player for each record due in the replayed frame: applies it when it
  // concerns this handler and returns true, so that no further handler is offered it.
  virtual bool HandlePlaybackEvent(const LogEventBase& logEvent) = 0;
  // Called once on every handler after a log is loaded, before its first record is applied:
  // puts the handler into the state a recording begins in.
  virtual void PreparePlayback() = 0;
};

}  // namespace plateful
