#pragma once
// Wall-clock milliseconds, as the logs and the game state record them.

#include <cstdint>

namespace plateful {

class TimeUtils {
 public:
  // The epoch of currentTimeMillis, 1970-01-01 00:00:00 UTC, in milliseconds.
  static constexpr int64_t Jan1st1970 = 0;

  // Milliseconds since 1970 UTC, truncated, on the engine's (injectable) wall clock.
  static int64_t currentTimeMillis();
};

}  // namespace plateful
