#pragma once
// The test menu's program-wide switches: off at every program start and never saved. The menu
// panel itself (its entries, the tap-sequence unlock) is built with the screens; until then
// only these values exist, for the rules that read them.

namespace plateful {

class TestManager {
 public:
  // Every food game but the master chef presents 5 items per play.
  static inline bool shortGames = false;
  // Every mini-game counts as unlocked.
  static inline bool overrideGameLock = false;
  // The master chef shows its information tables.
  static inline bool masterChefCheatTables = false;
};

}  // namespace plateful
