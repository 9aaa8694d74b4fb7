#pragma once
// Mono float samples at 44.1 kHz, nominally in [-1, 1]: what every sound recipe builds and mixes.

#include <cstddef>
#include <vector>

namespace assets {

inline constexpr int kSampleRate = 44100;

class SoundBuffer {
 public:
  SoundBuffer() = default;
  explicit SoundBuffer(std::size_t sampleCount) : samples(sampleCount, 0.0f) {}
  static SoundBuffer OfSeconds(double seconds);

  std::size_t Size() const { return samples.size(); }
  double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
  float& operator[](std::size_t i) { return samples[i]; }
  float operator[](std::size_t i) const { return samples[i]; }
  const std::vector<float>& Samples() const { return samples; }

  // Mixes `other` × gain in, starting at sample `offset`; grows this buffer when it is longer.
  void Mix(const SoundBuffer& other, std::size_t offset, float gain = 1.0f);
  // Mixes `other` × gain in, starting at `offset`, with samples past the end wrapping round to
  // the start: for loops, where a note ringing over the end must continue at the beginning.
  void MixWrapped(const SoundBuffer& other, std::size_t offset, float gain = 1.0f);

  float Peak() const;
  // Scales so that the largest magnitude is `target` (nothing happens to silence).
  void NormalizePeak(float target);
  // Ramps the first and last samples to silence so that a one-shot sound starts and ends without
  // a click.
  void FadeEdges(double fadeInSeconds, double fadeOutSeconds);

 private:
  std::vector<float> samples;
};

}  // namespace assets
