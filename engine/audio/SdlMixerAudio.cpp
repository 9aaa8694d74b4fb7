#include "engine/audio/SdlMixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/io/SharedLibrary.h"
#include "engine/render/MediaLog.h"

namespace engine {
namespace {

// SDL_mixer's functions. Natively they come from libSDL2_mixer opened on a thread of its own when
// the first SdlMixerAudio is made: linked, it and its decoders' libraries (FluidSynth pulling in
// GLib, JACK, libsndfile and more) were loaded and bound before main, some 5 ms of every start,
// also of the headless runs that never play a sound. The browser build links it.
}  // namespace

struct SdlMixerAudio::Mixer {
  decltype(&::Mix_Init) init = nullptr;
  decltype(&::Mix_Quit) quit = nullptr;
  decltype(&::Mix_OpenAudio) openAudio = nullptr;
  decltype(&::Mix_CloseAudio) closeAudio = nullptr;
  decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&::Mix_Volume) volume = nullptr;
  decltype(&::Mix_HaltChannel) haltChannel = nullptr;
  decltype(&::Mix_Playing) playing = nullptr;
  decltype(&::Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&::Mix_LoadWAV_RW) loadWavRw = nullptr;
  decltype(&::Mix_FreeChunk) freeChunk = nullptr;
  decltype(&::Mix_GetChunk) getChunk = nullptr;
};

namespace {

using Mixer = SdlMixerAudio::Mixer;

struct LoadedMixer {
#ifdef __EMSCRIPTEN__
  Mixer functions{&Mix_Init,      &Mix_Quit,        &Mix_OpenAudio, &Mix_CloseAudio,       &Mix_AllocateChannels,
                  &Mix_Volume,    &Mix_HaltChannel, &Mix_Playing,   &Mix_PlayChannelTimed, &Mix_LoadWAV_RW,
                  &Mix_FreeChunk, &Mix_GetChunk};
  std::string error;
#else
  SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
  Mixer functions;
  std::string error;

  LoadedMixer() {
    Mixer& f = functions;
    library.Bind(f.init, "Mix_Init");
    library.Bind(f.quit, "Mix_Quit");
    library.Bind(f.openAudio, "Mix_OpenAudio");
    library.Bind(f.closeAudio, "Mix_CloseAudio");
    library.Bind(f.allocateChannels, "Mix_AllocateChannels");
    library.Bind(f.volume, "Mix_Volume");
    library.Bind(f.haltChannel, "Mix_HaltChannel");
    library.Bind(f.playing, "Mix_Playing");
    library.Bind(f.playChannelTimed, "Mix_PlayChannelTimed");
    library.Bind(f.loadWavRw, "Mix_LoadWAV_RW");
    library.Bind(f.freeChunk, "Mix_FreeChunk");
    library.Bind(f.getChunk, "Mix_GetChunk");
    if (!library.ok()) error = library.error();
  }
#endif
};

// Opened once, by whichever thread asks first (the static's set-up is thread-safe); never closed.
const Mixer* MixerFunctions(std::string& error) {
  static const LoadedMixer loaded;
  error = loaded.error;
  return loaded.error.empty() ? &loaded.functions : nullptr;
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(AudioDeviceSettings settings) : settings_(settings) {
#ifndef __EMSCRIPTEN__  // the browser build links the library and has no threads
  // The library loads beside the scene's build; the device opens when a sound is first wanted.
  loader_ = std::thread([] {
    std::string error;
    MixerFunctions(error);
  });
#endif
}

bool SdlMixerAudio::silent() {
  Open();
  return silent_;
}

void SdlMixerAudio::Open() {
  if (opened_) return;
  opened_ = true;
  if (loader_.joinable()) loader_.join();
  std::string error;
  mix_ = MixerFunctions(error);
  if (!mix_) {
    ReportMediaProblem("audio", "SDL_mixer cannot be opened (" + error + "); sound is off");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportMediaProblem("audio", std::string("no audio device (") + SDL_GetError() + "); sound is off");
    return;
  }
  initialisedSdl_ = true;
  if (mix_->openAudio(settings_.frequency, AUDIO_S16SYS, settings_.channels, settings_.chunkSize) != 0) {
    ReportMediaProblem("audio", std::string("no audio device (") + Mix_GetError() + "); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialisedSdl_ = false;
    return;
  }
  mix_->init(MIX_INIT_OGG);  // OGG clips report their own failure if the decoder is missing
  silent_ = false;
}

SdlMixerAudio::~SdlMixerAudio() {
  if (loader_.joinable()) loader_.join();
  if (silent_) return;
  mix_->haltChannel(-1);
  for (auto& [id, cached] : chunks_) mix_->freeChunk(cached.chunk);
  chunks_.clear();
  mix_->closeAudio();
  mix_->quit();
  if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudio::Channel(const std::string& player) {
  auto it = channels_.find(player);
  if (it != channels_.end()) return it->second;
  int channel = static_cast<int>(channels_.size());
  if (mix_->allocateChannels(-1) <= channel) mix_->allocateChannels(channel + 1);
  channels_.emplace(player, channel);
  return channel;
}

void SdlMixerAudio::FreeChunk(Mix_Chunk* chunk) {
  for (auto& [name, channel] : channels_)
    if (mix_->getChunk(channel) == chunk) mix_->haltChannel(channel);
  mix_->freeChunk(chunk);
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
  Mix_Chunk* chunk = rw ? mix_->loadWavRw(rw, 1) : nullptr;
  if (!chunk) {
    ReportMediaProblem("audio", "cannot decode clip " + clip->name() + ": " + Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(clip->id(), CachedChunk{clip, chunk});
  return chunk;
}

bool SdlMixerAudio::StartPlayback(const std::string& player, const std::shared_ptr<const AudioClip>& clip, bool loop,
                                  float volume) {
  Open();
  if (silent_) return false;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return false;
  int channel = Channel(player);
  mix_->haltChannel(channel);
  mix_->volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  if (mix_->playChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
    ReportMediaProblem("audio", "cannot play " + clip->name() + ": " + Mix_GetError());
    return false;
  }
  return true;
}

void SdlMixerAudio::StopPlayback(const std::string& player) {
  Open();
  if (silent_) return;
  auto it = channels_.find(player);
  if (it != channels_.end()) mix_->haltChannel(it->second);
}

void SdlMixerAudio::ApplyVolume(const std::string& player, float volume) {
  Open();
  if (silent_) return;
  mix_->volume(Channel(player), static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlMixerAudio::PlaybackActive(const std::string& player) const {
  if (silent_) return false;  // also while not opened: nothing was started
  auto it = channels_.find(player);
  return it != channels_.end() && mix_->playing(it->second) != 0;
}

}  // namespace engine
