/*
 * Passes every static call on to one RandomStream shared by the whole program, and makes sure it
 * has a seed before the first number is drawn.
 */
#include "engine/core/Random.h"

#include "engine/core/Clock.h"
#include "engine/core/RandomStream.h"

namespace engine {

namespace {

// The shared stream, seeded from the wall clock on first use unless seeded before.
struct Generator {
  RandomStream stream;
  bool seeded = false;

  RandomStream& Get() {
    if (!seeded) {
      stream.Seed(static_cast<uint64_t>(Clock::Get().WallMillis()));
      seeded = true;
    }
    return stream;
  }
};

Generator& Shared() {
  static Generator generator;
  return generator;
}

}  // namespace

// Writes to the stream directly, since Get() would read the clock first. Without the flag, the
// next draw would replace this seed with a clock value.
void Random::Seed(uint64_t seed) {
  Shared().stream.Seed(seed);
  Shared().seeded = true;
}

uint64_t Random::NextBits() { return Shared().Get().NextBits(); }

int Random::Range(int minInclusive, int maxExclusive) { return Shared().Get().Range(minInclusive, maxExclusive); }

float Random::Value() { return Shared().Get().Value(); }

float Random::Range(float min, float max) { return Shared().Get().Range(min, max); }

}  // namespace engine
