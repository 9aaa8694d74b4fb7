#pragma once
// A sound, held as the bytes of a WAV or OGG file: loaded from a file, or made from PCM samples
// in memory (our sounds are synthesised by a build tool), which become a 16-bit WAV. Backends
// decode the bytes when they first play the clip. A clip opened from a file (OpenFile) reads and
// checks it when first used, so that a start which names many sounds reads none of them.

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  enum class Encoding { Wav, Ogg };

  // Reads a WAV or OGG file; the name defaults to the file name without folder and extension.
  // Null (and a report) when the file is missing or is not a WAV or OGG file.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string name = {});
  // The clip of the file at `path`, read and checked as LoadFile does when its bytes or length are
  // first asked for (a backend plays it); a file that is then unreadable or not a sound is
  // reported at that point and the clip stays empty and not playable.
  static std::shared_ptr<AudioClip> OpenFile(const std::string& path, std::string name = {});
  // Interleaved 16-bit samples. Null (and a report) for 0 or more than 8 channels or a rate
  // outside 1000..384000 Hz; a trailing partial frame is dropped.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const int16_t> interleaved, int channels,
                                                int sampleRate);
  // Interleaved float samples in -1..1 (clamped), stored as 16-bit.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                                int sampleRate);

  const std::string& name() const { return name_; }
  Encoding encoding() const { return Loaded().encoding_; }
  const std::vector<uint8_t>& bytes() const { return Loaded().bytes_; }
  // Known for WAV clips; 0 for OGG (its length is only known once decoded).
  double durationSeconds() const { return Loaded().duration_; }
  int channels() const { return Loaded().channels_; }
  int sampleRate() const { return Loaded().sampleRate_; }
  // False for an opened file that turned out not to be a sound (reads it if not yet read).
  bool playable() const { return Loaded().playable_; }
  // Unique per clip, for backends that cache decoded sound.
  uint64_t id() const { return id_; }

  // Writes the clip's file bytes (a .wav for sample clips); false (and a report) on failure.
  bool Write(const std::string& path) const;
  // Starts reading an opened file on a thread of its own, so that its first play (the music of
  // the first screen) finds it read, or waits only for the rest. Nothing for a clip already read
  // or being read, and in the browser build (no threads). The clip waits for it when it goes.
  void ReadInBackground() const;

 private:
  AudioClip() = default;
  static std::shared_ptr<AudioClip> FromWavBytes(std::string name, std::vector<uint8_t> bytes, const std::string& what);
  // This clip, with an opened file read into it first.
  const AudioClip& Loaded() const;

  std::string name_;
  Encoding encoding_ = Encoding::Wav;
  std::vector<uint8_t> bytes_;
  double duration_ = 0;
  int channels_ = 0, sampleRate_ = 0;
  uint64_t id_ = 0;
  bool playable_ = true;
  // An opened clip's file, read (into the members above, by Loaded) once.
  std::string file_;
  mutable std::once_flag read_;
  mutable std::future<void> backgroundRead_;
};

}  // namespace engine
