#pragma once
// What an autoplay run plays and how well:
// `plateful --autoplay GAME [--accuracy A] [--seed S] [--upload]`.

#include <cstdint>
#include <string>
#include <string_view>

namespace plateful {

struct AutoplayOptions {
  // The game to play: a name of GameControl::orderedMiniGameTypeNames, or "all".
  static constexpr std::string_view kAll = "all";

  std::string game;
  // The share of counted drops (not those outside every zone) that go to the right zone.
  float accuracy = 0.8f;
  // The share of drops that go outside every zone.
  float outShare = 0.1f;
  // Seeds the game's shuffles and the autoplayer's own choices: same seed, same data, same play.
  uint64_t seed = 1;
  // A play that has not reached its result panel after this many frames is stuck.
  int maxFramesPerPlay = 60 * 60 * 20;
  // In "all": plays of one game without unlocking the next before the run gives up.
  int maxPlaysPerGame = 40;
  // After the plays: send the data through the settings panel's upload button (--upload).
  bool upload = false;
};

}  // namespace plateful
