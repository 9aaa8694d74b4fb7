/*
 * Moves both times together, carrying fractions: two steps of 0.0006 s add 0 ms, then 1 ms.
 */
#include "engine/core/FakeClock.h"

#include <cmath>

namespace engine {

void FakeClock::Advance(double seconds) {
  monotonicSeconds_ += seconds;
  const double millis = seconds * 1000.0 + wallRemainder_;
  const double whole = std::trunc(millis);
  wallRemainder_ = millis - whole;
  wallMillis_ += static_cast<int64_t>(whole);
}

}  // namespace engine
