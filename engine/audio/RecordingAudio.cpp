/*
 * Logs each play, stop, volume and enable call as an event, and keeps beside that log a list of
 * what is sounding, timed by a clock that only Advance moves, so that PlaybackActive can answer
 * without a sound device.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

namespace engine {

std::vector<std::string> RecordingAudio::PlayedClips(std::string_view player) const {
  std::vector<std::string> out;
  for (const AudioEvent& e : events_)
    if (e.kind == AudioEvent::Kind::Play && (player.empty() || e.player == player)) out.push_back(e.clip);
  return out;
}

void RecordingAudio::Advance(double seconds) {
  // Zero or negative seconds leave the clock alone, so time never runs backwards.
  if (seconds > 0) now_ += seconds;
  std::erase_if(sounding_, [&](const Sounding& s) { return s.endsAt >= 0 && s.endsAt <= now_; });
}

bool RecordingAudio::StartPlayback(const std::string& player, const std::shared_ptr<const AudioClip>& clip, bool loop,
                                   float volume) {
  events_.push_back({AudioEvent::Kind::Play, player, clip->name(), loop, volume});
  // A new play replaces the player's entry, so each player has at most one; no Stop event is
  // logged for the clip cut off.
  std::erase_if(sounding_, [&](const Sounding& s) { return s.player == player; });
  // A clip of unknown length (OGG) counts as playing until time next moves on.
  double length = clip->durationSeconds() > 0 ? clip->durationSeconds() : 1e-9;
  // A 2 s clip started at 3 gets endsAt 5 and is over once the clock reaches 5; -1 keeps a loop
  // out of Advance's clean-up.
  sounding_.push_back({player, loop ? -1.0 : now_ + length});
  return true;
}

void RecordingAudio::StopPlayback(const std::string& player) {
  events_.push_back({AudioEvent::Kind::Stop, player, {}, false, 1});
  std::erase_if(sounding_, [&](const Sounding& s) { return s.player == player; });
}

void RecordingAudio::ApplyVolume(const std::string& player, float volume) {
  events_.push_back({AudioEvent::Kind::Volume, player, {}, false, volume});
}

bool RecordingAudio::PlaybackActive(const std::string& player) const {
  return std::any_of(sounding_.begin(), sounding_.end(),
                     [&](const Sounding& s) { return s.player == player && (s.endsAt < 0 || s.endsAt > now_); });
}

void RecordingAudio::EnabledChanged(const std::string& player, bool enabled) {
  events_.push_back({enabled ? AudioEvent::Kind::Enable : AudioEvent::Kind::Disable, player, {}, false, 1});
}

}  // namespace engine
