#pragma once
// What a monkey run sends: `plateful --monkey EVENTS --seed S`.

#include <cstdint>

namespace plateful {

struct MonkeyOptions {
  // Input events to send in all (presses, releases, moves, keys, wheel turns).
  int64_t events = 0;
  // Seeds the game's shared random source and the monkey's own choices: same seed, same run.
  uint64_t seed = 1;
};

}  // namespace plateful
