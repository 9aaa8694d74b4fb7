#pragma once
// Named players ("music", "sfx", "extra", ...), each playing one clip at a time, once or looped,
// with its own volume and an enabled switch. The player bookkeeping lives here; a backend only
// starts, stops and re-levels sound. A player is made the first time it is named.
//
// A disabled player is silent: disabling stops it, and Play is ignored until it is enabled
// again (enabling does not resume what was stopped).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  void SetClip(std::string_view player, std::shared_ptr<const AudioClip> clip);
  void SetLoop(std::string_view player, bool loop);
  // Plays the player's clip from the start (once or looped, as set), replacing what it played.
  void Play(std::string_view player);
  // Sets the clip and the loop flag, then plays.
  void Play(std::string_view player, std::shared_ptr<const AudioClip> clip, bool loop = false);
  void Stop(std::string_view player);
  void StopAll();
  void SetEnabled(std::string_view player, bool enabled);
  // Clamped to 0..1; applies at once to what the player is playing.
  void SetVolume(std::string_view player, float volume);

  bool IsPlaying(std::string_view player) const;
  bool IsEnabled(std::string_view player) const;
  bool IsLooping(std::string_view player) const;
  float Volume(std::string_view player) const;
  std::shared_ptr<const AudioClip> Clip(std::string_view player) const;

 protected:
  // Called when a player starts its clip, replacing whatever it played; false if it could not.
  virtual bool StartPlayback(const std::string& player, const std::shared_ptr<const AudioClip>& clip, bool loop,
                             float volume) = 0;
  // Called on every Stop and when a playing player is disabled.
  virtual void StopPlayback(const std::string& player) = 0;
  // Called when a player's volume changes.
  virtual void ApplyVolume(const std::string& player, float volume) = 0;
  // Called by IsPlaying for a started player: whether its sound is still going.
  virtual bool PlaybackActive(const std::string& player) const = 0;
  // Called when a player is switched on or off (after the stop that disabling causes).
  virtual void EnabledChanged(const std::string& player, bool enabled) { (void)player, (void)enabled; }

 private:
  struct Player {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool enabled = true;
    bool started = false;
    float volume = 1;
  };
  Player& Get(std::string_view name);
  const Player* Find(std::string_view name) const;

  std::map<std::string, Player, std::less<>> players_;
};

}  // namespace engine
