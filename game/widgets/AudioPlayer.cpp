/*
 * Each call is forwarded to the scene's audio output under the name of the component's object,
 * looked up afresh every time, so renaming the object addresses a different player.
 */
#include "game/widgets/AudioPlayer.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Scene.h"

namespace plateful {

engine::AudioBackend* AudioPlayer::backend() const { return scene() ? scene()->audio() : nullptr; }

void AudioPlayer::Play() {
  engine::AudioBackend* audio = backend();
  if (!audio || !clip || !isActiveAndEnabled()) return;
  audio->Play(playerName(), clip, loop);
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const engine::AudioClip> sound) {
  engine::AudioBackend* audio = backend();
  if (!audio || !sound || !isActiveAndEnabled()) return;
  audio->Play(playerName(), std::move(sound), false);
}

void AudioPlayer::Stop() {
  if (engine::AudioBackend* audio = backend()) audio->Stop(playerName());
}

bool AudioPlayer::isPlaying() const {
  engine::AudioBackend* audio = backend();
  return audio && audio->IsPlaying(playerName());
}

void AudioPlayer::OnEnable() {
  Super::OnEnable();
  if (engine::AudioBackend* audio = backend()) {
    audio->SetEnabled(playerName(), true);
    // The class hands the volume over only here, so a change to the field while the player is on
    // waits for the next enabling.
    audio->SetVolume(playerName(), volume);
  }
}

void AudioPlayer::OnDisable() {
  if (engine::AudioBackend* audio = backend()) audio->SetEnabled(playerName(), false);
  Super::OnDisable();
}

}  // namespace plateful
