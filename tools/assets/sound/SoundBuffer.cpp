/*
 * Implements the arithmetic on sample buffers: sizing, mixing, levelling and fading. Positions and
 * lengths are counted in samples, and times in seconds are converted with kSampleRate.
 */
#include "tools/assets/sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace assets {

SoundBuffer SoundBuffer::OfSeconds(double seconds) {
  return SoundBuffer(static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kSampleRate)));
}

void SoundBuffer::Mix(const SoundBuffer& other, std::size_t offset, float gain) {
  // The gap between the old end and a later offset is filled with silence.
  if (offset + other.Size() > samples.size()) samples.resize(offset + other.Size(), 0.0f);
  for (std::size_t i = 0; i < other.Size(); ++i) samples[offset + i] += other[i] * gain;
}

void SoundBuffer::MixWrapped(const SoundBuffer& other, std::size_t offset, float gain) {
  // An empty buffer has nowhere to wrap to, and the modulo below would divide by zero.
  if (samples.empty()) return;
  const std::size_t n = samples.size();
  // With 100 samples and offset 98, sample 3 lands at index 1; a sound longer than the loop wraps
  // repeatedly.
  for (std::size_t i = 0; i < other.Size(); ++i) samples[(offset + i) % n] += other[i] * gain;
}

float SoundBuffer::Peak() const {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void SoundBuffer::NormalizePeak(float target) {
  const float peak = Peak();
  if (peak <= 0.0f) return;
  const float gain = target / peak;
  for (float& s : samples) s *= gain;
}

void SoundBuffer::FadeEdges(double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = samples.size();
  const auto in = std::min(n, static_cast<std::size_t>(fadeInSeconds * kSampleRate));
  const auto out = std::min(n, static_cast<std::size_t>(fadeOutSeconds * kSampleRate));
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) {
    // Counting back from the end makes the very last sample exactly zero.
    samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
  }
}

}  // namespace assets
