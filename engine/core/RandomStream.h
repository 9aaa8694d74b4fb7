#pragma once
// RandomStream: one seeded sequence of random numbers (SplitMix64) with the mappings to ranges
// that Random uses. Random is the game's shared stream; a tool that must not disturb the game's
// numbers (the autoplayer's own choices) keeps a stream of its own.

#include <cstdint>

namespace engine {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : state_(seed) {}

  void Seed(uint64_t seed) { state_ = seed; }
  // 64 uniformly random bits.
  uint64_t NextBits();
  // Uniform in [minInclusive, maxExclusive). An empty range logs an error and gives minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [0, 1).
  float Value();
  // Uniform between min and max, both ends possible; the order of the bounds does not matter.
  float Range(float min, float max);

 private:
  uint64_t state_;
};

}  // namespace engine
