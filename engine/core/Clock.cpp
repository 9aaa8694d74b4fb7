/*
 * Serves time from the standard library's system and steady clocks unless a substitute has been
 * installed in one process-wide pointer.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

namespace {

class RealClock final : public Clock {
 public:
  int64_t WallMillis() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
  double MonotonicSeconds() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

// Returns the pointer by reference, so Get, Set and Override share one slot; null means the real
// clock.
const Clock*& Installed() {
  static const Clock* installed = nullptr;
  return installed;
}

}  // namespace

const Clock& Clock::Get() {
  static const RealClock real;
  const Clock* installed = Installed();
  return installed ? *installed : real;
}

void Clock::Set(const Clock* clock) { Installed() = clock; }

Clock::Override::Override(const Clock& clock) : previous_(Installed()) { Installed() = &clock; }

// Nested guards must end in reverse order, since each restores the pointer it saw when made.
Clock::Override::~Override() { Installed() = previous_; }

}  // namespace engine
