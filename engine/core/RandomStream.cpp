#include "engine/core/RandomStream.h"

#include <cmath>
#include <string>

#include "engine/core/ErrorLog.h"

namespace engine {

uint64_t RandomStream::NextBits() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    detail::LogError("Random::Range: empty range [" + std::to_string(minInclusive) + ", " +
                     std::to_string(maxExclusive) + ")");
    return minInclusive;
  }
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejecting the lowest (2^64 mod span) values leaves a whole number of copies of the range.
  const uint64_t threshold = (0 - span) % span;
  uint64_t bits = NextBits();
  while (bits < threshold) bits = NextBits();
  return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
}

float RandomStream::Value() {
  // The top 24 bits fill a float's mantissa exactly, so 1.0 can never come out.
  return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f);
}

float RandomStream::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) {
    detail::LogError("Random::Range: bounds must be finite numbers");
    return std::isfinite(min) ? min : 0.0f;
  }
  const float value = min + (max - min) * Value();
  // Rounding can step just past the far bound; keep the promise of staying between them.
  const float lo = std::fmin(min, max), hi = std::fmax(min, max);
  return std::fmin(std::fmax(value, lo), hi);
}

}  // namespace engine
