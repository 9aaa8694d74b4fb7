#pragma once
// Sound through SDL_mixer: one mixer channel per player. Without an audio device (a server, CI)
// it writes one message and stays silent: every call still works, nothing plays, nothing fails.
// SDL_mixer is process-wide: have one SdlMixerAudio at a time. Natively the library is loaded on a
// thread from the start; the device is opened by the first call that touches sound.

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

struct AudioDeviceSettings {
  int frequency = 44100;
  int channels = 2;
  int chunkSize = 1024;
};

class SdlMixerAudio : public AudioBackend {
 public:
  explicit SdlMixerAudio(AudioDeviceSettings settings = {});
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  // True when no device could be opened (opening it now, if it was not yet).
  bool silent();

  // SDL_mixer's functions, from where the library was loaded.
  struct Mixer;

 protected:
  bool StartPlayback(const std::string& player, const std::shared_ptr<const AudioClip>& clip, bool loop,
                     float volume) override;
  void StopPlayback(const std::string& player) override;
  void ApplyVolume(const std::string& player, float volume) override;
  bool PlaybackActive(const std::string& player) const override;

 private:
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  // Opens the device the first time; later calls do nothing.
  void Open();
  int Channel(const std::string& player);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  void FreeChunk(Mix_Chunk* chunk);

  AudioDeviceSettings settings_;
  std::thread loader_;  // loads the library
  const Mixer* mix_ = nullptr;
  bool opened_ = false;
  bool silent_ = true;
  bool initialisedSdl_ = false;
  std::map<std::string, int> channels_;
  std::map<uint64_t, CachedChunk> chunks_;
};

}  // namespace engine
