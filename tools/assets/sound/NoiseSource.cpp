/*
 * Steps a 32-bit xorshift state, which must never be 0, and scales it into the wanted range.
 */
#include "tools/assets/sound/NoiseSource.h"

namespace assets {

float NoiseSource::Next() { return static_cast<float>(Range(-1.0, 1.0)); }

double NoiseSource::Range(double lo, double hi) {
  // xorshift32
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return lo + (hi - lo) * (static_cast<double>(state) / 4294967296.0);
}

}  // namespace assets
