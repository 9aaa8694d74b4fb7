/*
 * Keeps the state of each named player and passes changes on to the virtual hooks. Play, Stop and
 * the setters create a missing player through Get, while the queries create none and answer for an
 * unknown name with defaults: enabled, volume 1, no loop, no clip. A new clip or loop flag reaches
 * the hooks only with the next Play, but a changed volume or enabled switch is passed on at once.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MediaLog.h"

namespace engine {

AudioBackend::Player& AudioBackend::Get(std::string_view name) {
  auto it = players_.find(name);
  if (it == players_.end()) it = players_.emplace(std::string(name), Player{}).first;
  return it->second;
}

const AudioBackend::Player* AudioBackend::Find(std::string_view name) const {
  auto it = players_.find(name);
  return it == players_.end() ? nullptr : &it->second;
}

void AudioBackend::SetClip(std::string_view player, std::shared_ptr<const AudioClip> clip) {
  Get(player).clip = std::move(clip);
}

void AudioBackend::SetLoop(std::string_view player, bool loop) { Get(player).loop = loop; }

void AudioBackend::Play(std::string_view player) {
  Player& p = Get(player);
  if (!p.enabled) return;
  if (!p.clip) {
    ReportMediaProblem("audio", "player " + std::string(player) + " has no clip to play");
    return;
  }
  // A file found bad when first read has been reported then; the player stays silent.
  if (!p.clip->playable()) {
    p.started = false;
    return;
  }
  // Looks the player up again for the map's own key, because the hook takes a std::string and the
  // argument is a view. Get has just made sure the entry exists.
  auto it = players_.find(player);
  p.started = StartPlayback(it->first, p.clip, p.loop, p.volume);
}

void AudioBackend::Play(std::string_view player, std::shared_ptr<const AudioClip> clip, bool loop) {
  Player& p = Get(player);
  p.clip = std::move(clip);
  // Both are stored even while the player is disabled, so a plain Play after enabling uses them.
  p.loop = loop;
  Play(player);
}

void AudioBackend::Stop(std::string_view player) {
  Player& p = Get(player);
  p.started = false;
  StopPlayback(players_.find(player)->first);
}

void AudioBackend::StopAll() {
  for (auto& [name, p] : players_) {
    p.started = false;
    StopPlayback(name);
  }
}

void AudioBackend::SetEnabled(std::string_view player, bool enabled) {
  Player& p = Get(player);
  if (p.enabled == enabled) return;
  const std::string& name = players_.find(player)->first;
  if (!enabled && p.started) {
    p.started = false;
    StopPlayback(name);
  }
  p.enabled = enabled;
  EnabledChanged(name, enabled);
}

void AudioBackend::SetVolume(std::string_view player, float volume) {
  Player& p = Get(player);
  // std::clamp would let NaN through, so non-finite input becomes silence. Comparing after the
  // clamp means 1.5 followed by 2 calls the hook at most once.
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (v == p.volume) return;
  p.volume = v;
  ApplyVolume(players_.find(player)->first, v);
}

bool AudioBackend::IsPlaying(std::string_view player) const {
  auto it = players_.find(player);
  // The flag stays set when a clip runs out by itself, hence the question to the backend.
  return it != players_.end() && it->second.started && PlaybackActive(it->first);
}

bool AudioBackend::IsEnabled(std::string_view player) const {
  const Player* p = Find(player);
  return !p || p->enabled;
}

bool AudioBackend::IsLooping(std::string_view player) const {
  const Player* p = Find(player);
  return p && p->loop;
}

float AudioBackend::Volume(std::string_view player) const {
  const Player* p = Find(player);
  return p ? p->volume : 1.0f;
}

std::shared_ptr<const AudioClip> AudioBackend::Clip(std::string_view player) const {
  const Player* p = Find(player);
  return p ? p->clip : nullptr;
}

}  // namespace engine
