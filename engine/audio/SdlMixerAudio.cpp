#include "engine/audio/SdlMixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "engine/render/MediaLog.h"

namespace engine {

SdlMixerAudio::SdlMixerAudio(AudioDeviceSettings settings) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportMediaProblem("audio", std::string("no audio device (") + SDL_GetError() + "); sound is off");
    return;
  }
  initialisedSdl_ = true;
  if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, settings.channels, settings.chunkSize) != 0) {
    ReportMediaProblem("audio", std::string("no audio device (") + Mix_GetError() + "); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedSdl_ = false;
    return;
  }
  Mix_Init(MIX_INIT_OGG);  // OGG clips report their own failure if the decoder is missing
  silent_ = false;
}

SdlMixerAudio::~SdlMixerAudio() {
  if (silent_) return;
  Mix_HaltChannel(-1);
  for (auto& [id, cached] : chunks_) Mix_FreeChunk(cached.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudio::Channel(const std::string& player) {
  auto it = channels_.find(player);
  if (it != channels_.end()) return it->second;
  int channel = static_cast<int>(channels_.size());
  if (Mix_AllocateChannels(-1) <= channel) Mix_AllocateChannels(channel + 1);
  channels_.emplace(player, channel);
  return channel;
}

void SdlMixerAudio::FreeChunk(Mix_Chunk* chunk) {
  for (auto& [name, channel] : channels_)
    if (Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
  Mix_FreeChunk(chunk);
}

Mix_Chunk* SdlMixerAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.expired()) {
      FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
  auto found = chunks_.find(clip->id());
  if (found != chunks_.end()) return found->second.chunk;
  const auto& bytes = clip->bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    ReportMediaProblem("audio", "cannot decode clip " + clip->name() + ": " + Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(clip->id(), CachedChunk{clip, chunk});
  return chunk;
}

bool SdlMixerAudio::StartPlayback(const std::string& player, const std::shared_ptr<const AudioClip>& clip, bool loop,
                                  float volume) {
  if (silent_) return false;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return false;
  int channel = Channel(player);
  Mix_HaltChannel(channel);
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    ReportMediaProblem("audio", "cannot play " + clip->name() + ": " + Mix_GetError());
    return false;
  }
  return true;
}

void SdlMixerAudio::StopPlayback(const std::string& player) {
  if (silent_) return;
  auto it = channels_.find(player);
  if (it != channels_.end()) Mix_HaltChannel(it->second);
}

void SdlMixerAudio::ApplyVolume(const std::string& player, float volume) {
  if (silent_) return;
  Mix_Volume(Channel(player), static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlMixerAudio::PlaybackActive(const std::string& player) const {
  if (silent_) return false;
  auto it = channels_.find(player);
  return it != channels_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace engine
