#pragma once
// One mini-game's statistics: best stars, finished plays, the time challenge, and how often each
// food item was shown in it. Also the rule that decides whether the game is unlocked.
//
// Items are counted under their food's asset name (the name of the food's data, "Banana"),
// which is what the food item provider hands in.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "game/state/ItemExposeCountingScreenStats.h"

namespace plateful {

class MiniGameStats final : public ItemExposeCountingScreenStats<std::string> {
 public:
  using ItemExposeCountingScreenStats::ItemExposeCountingScreenStats;

  std::string GetExposedItemId(const std::string& foodItemAssetName) const override { return foodItemAssetName; }

  int32_t StarCnt() const { return starCnt; }
  void SetStarCnt(int32_t value);
  int32_t PlayCnt() const { return playCnt; }
  void SetPlayCnt(int32_t value);
  // One more finished play; a count at the largest value stays there.
  void IncreasePlayCnt();
  float TimeChallengeRecord() const { return timeChallengeRecord; }
  void SetTimeChallengeRecord(float value);
  bool TimeChallengeUnlocked() const { return timeChallengeUnlocked; }
  void SetTimeChallengeUnlocked(bool value);

  // The record of this mini-game class in the game state, made on first lookup.
  static MiniGameStats& Get(std::string_view typeName);

  // Position of typeName in the mini-game order; -1 when it is not there.
  int orderIdx() const;
  // The record of the game before this one in the order; nullptr for the first game and for
  // classes outside the order. Makes that record when it is missing.
  MiniGameStats* prev() const;
  // Lock override on; or no previous game; or every name-the-food item shown and a star in the
  // previous game.
  bool unlocked() const;

  void Describe(engine::FieldVisitor& v) override;
  void RepairCounts(std::vector<std::string>& repairs) override;

 private:
  int32_t starCnt = 0;
  int32_t playCnt = 0;
  float timeChallengeRecord = std::numeric_limits<float>::max();
  bool timeChallengeUnlocked = false;
};

}  // namespace plateful
