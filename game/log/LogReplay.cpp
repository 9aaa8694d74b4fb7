/*
 * Holds one log's records and feeds them to live objects in two steps: SetTime moves the position
 * and queues the records it passed, and Dispatch hands them on, one recorded frame per call. Load
 * must succeed first, since SetTime does nothing without records. The queue holds plain pointers
 * into the record list, so Clear empties both together.
 */
#include "game/log/LogReplay.h"

#include <algorithm>
#include <unordered_set>

#include "engine/io/Debug.h"
#include "game/log/PlaybackEventHandler.h"
#include "game/minigames/MiniGame.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

const std::vector<std::string_view>& LogReplay::markerEventNames() {
  static const std::vector<std::string_view> names = {
      MiniGame::evtStartPlaying, MiniGame::evtOnHit, MiniGame::evtOnMiss, ScreenBase::evtTaskDone, MiniGame::evtResult};
  return names;
}

void LogReplay::Clear() {
  events_.clear();
  eventHandlers_.clear();
  eventsToDispatch_.clear();
  hasResult_ = false;
  unknownTagLines_ = 0;
  tornLastLine_ = false;
  // One below the first offset, so that a first SetTime(0) covers (-1, 0] and includes the records
  // at offset 0.
  curTimeMillis_ = -1;
  offered_ = 0;
  applied_ = 0;
  loadError_.clear();
}

bool LogReplay::Load(const std::string& file) {
  // The screen of the previous log would otherwise stay below the new one, still taking records
  // of nobody.
  if (ScreenBase* previous = screen_.get()) previous->Close();
  screen_ = nullptr;
  openedScreen_ = false;
  // Done before reading, so a file that fails leaves no records of the previous log behind.
  Clear();
  file_ = file;
  engine::Result<LogReader::Contents> read = LogReader::Read(file);
  if (!read) {
    loadError_ = read.message();
    return false;
  }
  LogReader::Contents contents = std::move(read).value();
  events_ = std::move(contents.events);
  hasResult_ = contents.hasResult;
  unknownTagLines_ = contents.unknownTagLines;
  tornLastLine_ = contents.tornLastLine;

  // The order of this list decides who is asked first for a record. A handler without an instance
  // is left out.
  if (Heart* heart = Heart::instance()) eventHandlers_.emplace_back(heart);
  if (SpeechBubble* bubble = SpeechBubble::instance()) eventHandlers_.emplace_back(bubble);
  if (AudioControl* audio = AudioControl::instance()) eventHandlers_.emplace_back(audio);
  // The front exists because a successful read has at least one record.
  if (const auto* first = dynamic_cast<const ScreenBase::LogEvent*>(events_.front().get())) {
    if (ScreenBase* recorded = ScreenPrefabManager::CreateInstance(first->src)) {
      screen_ = recorded;
      openedScreen_ = true;
      eventHandlers_.emplace_back(recorded);
    }
  } else {
    engine::Debug::Log("LogReplay: " + file + " does not begin with a screen record; only the mascot replays");
  }
  for (PlaybackEventHandler* handler : eventHandlers()) handler->PreparePlayback();
  return true;
}

ScreenBase* LogReplay::screen() const { return screen_.get(); }

// The flag tells a screen that has gone from one that was never opened; both leave the reference
// empty.
bool LogReplay::screenClosed() const { return openedScreen_ && !screen_.get(); }

// Built anew on each call from the weak references, so a handler destroyed in the meantime drops
// out.
std::vector<PlaybackEventHandler*> LogReplay::eventHandlers() const {
  std::vector<PlaybackEventHandler*> handlers;
  for (const engine::Ref<engine::Component>& ref : eventHandlers_) {
    if (auto* handler = dynamic_cast<PlaybackEventHandler*>(ref.get())) handlers.push_back(handler);
  }
  return handlers;
}

int64_t LogReplay::startTimestamp() const { return events_.empty() ? 0 : events_.front()->time; }

int32_t LogReplay::durationMillis() const {
  return events_.empty() ? 0 : static_cast<int32_t>(events_.back()->time - startTimestamp());
}

// The early break relies on the records being in time order. With a start of 5000, the range (-1,
// 200] skips times up to 4999 and stops after 5200, so it returns 5000 through 5200.
std::vector<const LogEventBase*> LogReplay::GetEvents(int32_t fromMillisExclusive, int32_t toMillisInclusive) const {
  std::vector<const LogEventBase*> due;
  const int64_t start = startTimestamp();
  for (const std::shared_ptr<LogEventBase>& e : events_) {
    if (e->time <= start + fromMillisExclusive) continue;
    if (e->time > start + toMillisInclusive) break;
    due.push_back(e.get());
  }
  return due;
}

void LogReplay::SetTime(int32_t millis) {
  if (!loaded()) return;
  millis = std::min(millis, durationMillis());
  if (millis == curTimeMillis_) return;
  // From 3000, SetTime(1000) empties the queue and then queues the offsets 0 to 1000 again, while
  // SetTime(3500) only adds those in (3000, 3500].
  if (millis < curTimeMillis_) {
    // The screen is not reset: the records from the first on are applied again over it.
    curTimeMillis_ = -1;
    eventsToDispatch_.clear();
  }
  // Records are compared by address, so two with the same time and content are both queued.
  const std::unordered_set<const LogEventBase*> queued(eventsToDispatch_.begin(), eventsToDispatch_.end());
  for (const LogEventBase* e : GetEvents(curTimeMillis_, millis)) {
    if (!queued.count(e)) eventsToDispatch_.push_back(e);
  }
  curTimeMillis_ = millis;
}

// Takes the leading run of records with the same frame index: with 7, 7, 8 queued, the first call
// applies both of frame 7 and the next call applies frame 8.
void LogReplay::Dispatch() {
  if (eventsToDispatch_.empty()) return;
  const int32_t frame = eventsToDispatch_.front()->frameIdx;
  while (!eventsToDispatch_.empty() && eventsToDispatch_.front()->frameIdx == frame) {
    const LogEventBase* e = eventsToDispatch_.front();
    eventsToDispatch_.pop_front();
    HandleEvent(*e);
  }
}

// The first handler that consumes the record ends the search. Both counters run on when the
// position steps back, so a record that is replayed again counts again; only Clear resets them.
bool LogReplay::HandleEvent(const LogEventBase& evt) {
  ++offered_;
  for (PlaybackEventHandler* handler : eventHandlers()) {
    if (handler->HandlePlaybackEvent(evt)) {
      ++applied_;
      return true;
    }
  }
  return false;
}

int32_t LogReplay::GetStartPlayingOffset() const {
  for (const std::shared_ptr<LogEventBase>& e : events_) {
    if (e->eventName == MiniGame::evtStartPlaying) return static_cast<int32_t>(e->time - startTimestamp());
  }
  return 0;
}

// Offsets are not made unique here: two marker records at the same time give the same offset
// twice, and the caller that draws the marks skips the repeat.
std::vector<int32_t> LogReplay::MarkerOffsets() const {
  std::vector<int32_t> offsets;
  const std::vector<std::string_view>& names = markerEventNames();
  for (const std::shared_ptr<LogEventBase>& e : events_) {
    if (std::find(names.begin(), names.end(), e->eventName) != names.end()) {
      offsets.push_back(static_cast<int32_t>(e->time - startTimestamp()));
    }
  }
  return offsets;
}

}  // namespace plateful
