/*
 * Makes clips that hold a whole encoded WAV or OGG file in memory, from a path, from WAV bytes or
 * from raw samples. Float samples become 16-bit ones, those get a WAV header, and FromWavBytes has
 * SDL check the result. LoadFile reads at once, whereas OpenFile only notes the path and Loaded
 * fetches the contents on first need, which ReadInBackground can start early on another thread.
 * Failures are reported and give null, or mark a clip from OpenFile as not playable.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/MediaLog.h"

namespace engine {
namespace {

// Atomic because a background read also draws an id, through LoadFile. Loaded discards that one,
// so ids are unique but can have gaps.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// WAV numbers are little-endian; shifting gives that order on any host, so 0x1234 is stored as 34
// 12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

bool Starts(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  // The size test comes first, so a file too short for the tag is a mismatch and nothing past its
  // end is read.
  return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReportMediaProblem("audio", "cannot open " + path);
    return nullptr;
  }
  // One read of the whole file: byte-wise stream iteration took most of the start's sound loading.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    ReportMediaProblem("audio", "cannot read " + path);
    return nullptr;
  }
  // The cap keeps the size within the int that SDL_RWFromConstMem takes in FromWavBytes.
  if (bytes.size() > 0x7FFFFFF0u) {
    ReportMediaProblem("audio", path + " is too large for a clip");
    return nullptr;
  }
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  if (Starts(bytes, 0, "RIFF") && Starts(bytes, 8, "WAVE"))
    return FromWavBytes(std::move(name), std::move(bytes), path);
  // Only the tag is checked for OGG; nothing is decoded, so duration, channels and sample rate
  // keep their initial values.
  if (Starts(bytes, 0, "OggS")) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->encoding_ = Encoding::Ogg;
    clip->bytes_ = std::move(bytes);
    clip->id_ = NextId();
    return clip;
  }
  ReportMediaProblem("audio", path + " is not a WAV or OGG file");
  return nullptr;
}

// Does not touch the file, so a missing or bad one is reported only when Loaded first runs.
std::shared_ptr<AudioClip> AudioClip::OpenFile(const std::string& path, std::string name) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = name.empty() ? std::filesystem::path(path).stem().string() : std::move(name);
  clip->file_ = path;
  clip->id_ = NextId();
  return clip;
}

const AudioClip& AudioClip::Loaded() const {
  if (file_.empty()) return *this;
  // Other threads arriving during the read wait here for its end. A failed read counts as done
  // too, so the file is not tried again.
  std::call_once(read_, [this] {
    // The members are filled once, before any reader sees them (call_once orders the readers).
    auto* self = const_cast<AudioClip*>(this);
    std::shared_ptr<AudioClip> read = LoadFile(file_, name_);
    if (!read) {
      self->playable_ = false;
      return;
    }
    // Name and id are left as OpenFile set them, so the clip's identity does not change when its
    // contents arrive.
    self->encoding_ = read->encoding_;
    self->bytes_ = std::move(read->bytes_);
    self->duration_ = read->duration_;
    self->channels_ = read->channels_;
    self->sampleRate_ = read->sampleRate_;
  });
  return *this;
}

void AudioClip::ReadInBackground() const {
#ifndef __EMSCRIPTEN__
  if (file_.empty() || backgroundRead_.valid()) return;
  // The future has to be kept: one from std::async waits in its destructor, so dropping it here
  // would make the caller wait for the read.
  backgroundRead_ = std::async(std::launch::async, [this] { Loaded(); });
#endif
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, std::vector<uint8_t> bytes,
                                                   const std::string& what) {
  // SDL parses the header and the data; this checks the file and gives its length.
  SDL_AudioSpec wavFormat;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL close rw whether or not loading succeeds.
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
    ReportMediaProblem("audio", "cannot read WAV " + what + ": " + SDL_GetError());
    return nullptr;
  }
  // The decoded samples are not kept; only their format and length are used below, and the clip
  // holds the encoded bytes.
  SDL_FreeWAV(buffer);
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->encoding_ = Encoding::Wav;
  clip->bytes_ = std::move(bytes);
  clip->channels_ = wavFormat.channels;
  clip->sampleRate_ = wavFormat.freq;
  // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last 1 second.
  // The test below avoids dividing by zero.
  int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
  if (frameBytes > 0 && wavFormat.freq > 0) clip->duration_ = static_cast<double>(length) / frameBytes / wavFormat.freq;
  clip->id_ = NextId();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const int16_t> interleaved, int channels,
                                                  int sampleRate) {
  // These ranges also keep the header arithmetic in bounds: the largest byte rate is 384000 * 8 *
  // 2 = 6144000.
  if (channels < 1 || channels > 8 || sampleRate < 1000 || sampleRate > 384000) {
    ReportMediaProblem("audio", "clip " + name + ": unusable format (" + std::to_string(channels) + " channels, " +
                                    std::to_string(sampleRate) + " Hz)");
    return nullptr;
  }
  // Leaves room for the 44 header bytes, so the finished file stays under the same cap as in
  // LoadFile.
  if (interleaved.size() > (0x7FFFFFF0u - 44) / 2) {
    ReportMediaProblem("audio", "clip " + name + ": too many samples for a WAV clip");
    return nullptr;
  }
  // Division rounds down: 7 stereo samples give 3 frames, and 6 samples are written.
  size_t frames = interleaved.size() / static_cast<size_t>(channels);
  if (frames * static_cast<size_t>(channels) != interleaved.size()) {
    ReportMediaProblem("audio", "clip " + name + ": samples are not whole frames; the last is dropped");
  }
  uint32_t dataBytes = static_cast<uint32_t>(frames * static_cast<size_t>(channels) * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. With 100 stereo
  // frames the data is 400 bytes, this field 436 and the file 444.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, static_cast<uint16_t>(channels));
  Put32(b, static_cast<uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame and bits per sample: 176400, 4 and 16 for 44100 Hz
  // stereo.
  Put32(b, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) Put16(b, static_cast<uint16_t>(interleaved[i]));
  if (frames == 0) {
    // An empty clip is legal: it plays nothing.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(b);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    clip->id_ = NextId();
    return clip;
  }
  // The name is copied, not moved, because the last argument reads it too and the order in which
  // arguments are evaluated is not fixed.
  return FromWavBytes(name, std::move(b), "samples of " + name);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                                  int sampleRate) {
  std::vector<int16_t> pcm(interleaved.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    float v = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
    // Full scale maps to 32767 and -32767, so -32768 does not occur; 0.5 gives 16383.5, which
    // rounds to 16384.
    pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return FromSamples(std::move(name), std::span<const int16_t>(pcm), channels, sampleRate);
}

bool AudioClip::Write(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::vector<uint8_t>& b = bytes();
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  // Closing before the test flushes the buffer, so one check covers failures to open, write and
  // flush.
  out.close();
  if (!out) {
    ReportMediaProblem("audio", "cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
