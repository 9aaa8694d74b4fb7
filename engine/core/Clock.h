#pragma once
// The two clocks the engine reads: the wall clock (milliseconds since 1970 UTC, for event stamps)
// and a monotonic clock (seconds, for real-time frame durations). Tests install a FakeClock so
// that time, and everything stamped with it, is reproducible.

#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since 1970-01-01 00:00:00 UTC, truncated.
  virtual int64_t WallMillis() const = 0;
  // Seconds on a clock that never goes backwards; only differences are meaningful.
  virtual double MonotonicSeconds() const = 0;

  // The process-wide clock: the real one unless a test or tool installed another.
  static const Clock& Get();
  // Installs `clock` (the caller keeps it alive); nullptr restores the real clock.
  static void Set(const Clock* clock);

  // Installs a clock for the lifetime of this guard and restores the previous one afterwards.
  class Override {
   public:
    explicit Override(const Clock& clock);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    const Clock* previous_;
  };
};

}  // namespace engine
