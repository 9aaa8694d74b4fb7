#pragma once
// The replay of one log: its records, the handlers they are offered to, the playback position and
// the queue of records that are due. The log player screen, `--replay` and `--verify-replay` all
// replay through this class.
//
//   Load(file)      reads the log (LogReader), opens a live instance of the recorded screen
//                   (from the first record's src), makes the handler list — Heart, SpeechBubble,
//                   AudioControl (the "speak" records), that screen — and prepares each
//                   handler, in that order
//   SetTime(ms)     moves the position (ms after the first record) and queues what became due; a
//                   step back queues everything from the first record again
//   Dispatch()      offers the queued records of one recorded frame to the handlers, each to the
//                   first handler that consumes it
//
// The handlers are found through PlaybackEventHandler on the scene's objects and held weakly: a
// replayed screen closed by the back key simply takes no more records.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/log/LogReader.h"

namespace plateful {

class LogEventBase;
class PlaybackEventHandler;
class ScreenBase;

class LogReplay {
 public:
  // The records that mark the slider: the start of play, answers, finished tasks, the result.
  static const std::vector<std::string_view>& markerEventNames();

  LogReplay() = default;
  // A copy (the player screen cloned from its template) holds no log.
  LogReplay(const LogReplay&) {}
  LogReplay& operator=(const LogReplay&) = delete;

  // Reads `file` and starts its replay; false, with the reason in the debug log and in
  // loadError(), when the file cannot be replayed (the previous log, if any, is dropped then).
  // A screen still open from the previous log is closed first.
  bool Load(const std::string& file);
  bool loaded() const { return !events_.empty(); }
  const std::string& loadError() const { return loadError_; }
  const std::string& file() const { return file_; }

  // Records with time in (start + from, start + to], in log order.
  std::vector<const LogEventBase*> GetEvents(int32_t fromMillisExclusive, int32_t toMillisInclusive) const;
  void SetTime(int32_t millis);
  void Dispatch();
  // Offers one record to the handlers in order; true when one consumed it.
  bool HandleEvent(const LogEventBase& evt);

  // The offset of the first "startPlaying" record; 0 without one.
  int32_t GetStartPlayingOffset() const;
  // The offsets of the marker records, in log order (an offset may repeat).
  std::vector<int32_t> MarkerOffsets() const;

  int64_t startTimestamp() const;
  int32_t durationMillis() const;
  int32_t curTimeMillis() const { return curTimeMillis_; }
  bool hasResult() const { return hasResult_; }
  // Nothing is queued: every record up to the position has been applied.
  bool idle() const { return eventsToDispatch_.empty(); }
  // Queued and not yet applied, in log order.
  const std::deque<const LogEventBase*>& eventsToDispatch() const { return eventsToDispatch_; }
  const std::vector<std::shared_ptr<LogEventBase>>& events() const { return events_; }
  // What the reader left out: lines with a tag of a newer build, a torn last line.
  int unknownTagLines() const { return unknownTagLines_; }
  bool tornLastLine() const { return tornLastLine_; }

  // The recorded screen's live instance (null when the log's first record is no screen record,
  // or once the screen is gone).
  ScreenBase* screen() const;
  // The log opened a screen and that screen has closed since (the back key, a close button).
  bool screenClosed() const;
  // The handlers still alive, in dispatch order.
  std::vector<PlaybackEventHandler*> eventHandlers() const;

  // Records offered so far, those a handler consumed, and those none took.
  int offeredCount() const { return offered_; }
  int appliedCount() const { return applied_; }
  int unhandledCount() const { return offered_ - applied_; }

 private:
  void Clear();

  std::string file_;
  std::string loadError_;
  std::vector<std::shared_ptr<LogEventBase>> events_;
  bool hasResult_ = false;
  int unknownTagLines_ = 0;
  bool tornLastLine_ = false;
  // Components that implement PlaybackEventHandler, held weakly.
  std::vector<engine::Ref<engine::Component>> eventHandlers_;
  engine::Ref<ScreenBase> screen_;
  bool openedScreen_ = false;
  int32_t curTimeMillis_ = -1;
  std::deque<const LogEventBase*> eventsToDispatch_;
  int offered_ = 0;
  int applied_ = 0;
};

}  // namespace plateful
