#pragma once
// Deterministic white noise: the same seed gives the same sound on every build.

#include <cstdint>

namespace assets {

class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}

  // Uniform in [-1, 1).
  float Next();
  // Uniform in [lo, hi): for varying the parts of a sound (crunch bursts) reproducibly.
  double Range(double lo, double hi);

 private:
  std::uint32_t state;
};

}  // namespace assets
