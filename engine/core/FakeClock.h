#pragma once
// A clock that moves only when told to, for tests and tools that need reproducible time.

#include <cstdint>

#include "engine/core/Clock.h"

namespace engine {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t wallMillis = 0, double monotonicSeconds = 0)
      : wallMillis_(wallMillis), monotonicSeconds_(monotonicSeconds) {}

  int64_t WallMillis() const override { return wallMillis_; }
  double MonotonicSeconds() const override { return monotonicSeconds_; }

  void SetWallMillis(int64_t millis) { wallMillis_ = millis; }
  void SetMonotonicSeconds(double seconds) { monotonicSeconds_ = seconds; }
  // Moves both clocks forward; the wall clock by whole milliseconds, truncated.
  void Advance(double seconds);

 private:
  int64_t wallMillis_;
  double monotonicSeconds_;
  double wallRemainder_ = 0;  // sub-millisecond part carried between advances
};

}  // namespace engine
