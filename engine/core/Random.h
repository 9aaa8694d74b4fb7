#pragma once
// The one shared random source of the game. Seed it to replay a session exactly; unseeded, it
// seeds itself from the wall clock on first use. The generator and the mapping to ranges are our
// own, so a seed gives the same numbers with every compiler and standard library.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform in [minInclusive, maxExclusive). An empty range logs an error and gives minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [0, 1).
  static float Value();
  // Uniform between min and max, both ends possible; the order of the bounds does not matter.
  static float Range(float min, float max);
  // 64 uniformly random bits.
  static uint64_t NextBits();
};

}  // namespace engine
