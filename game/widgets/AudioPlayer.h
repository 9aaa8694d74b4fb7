#pragma once
// One named sound player of the scene's audio output, as a component: the player is named
// after its object ("PlayerMusic"), plays one clip at a time and is enabled exactly while the
// component is active and enabled — a disabled player is silent and ignores Play.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioBackend;
}

namespace plateful {

class AudioPlayer : public engine::Component {
  PLATEFUL_COMPONENT(AudioPlayer, engine::Component)

  std::shared_ptr<const engine::AudioClip> clip;
  bool loop = false;
  // Applied when the player is switched on.
  float volume = 1;

  // Plays `clip` from its start, replacing what the player played; nothing when disabled or
  // without a clip.
  void Play();
  // Plays `sound` once, without touching `clip`.
  void PlayOneShot(std::shared_ptr<const engine::AudioClip> sound);
  void Stop();
  bool isPlaying() const;

 protected:
  // Each time the component becomes active and enabled: the player is switched on at `volume`.
  void OnEnable() override;
  // Each time it stops being active and enabled: the player is switched off, which stops it.
  void OnDisable() override;

 private:
  engine::AudioBackend* backend() const;
  const std::string& playerName() const { return gameObject()->name(); }
};

}  // namespace plateful
