/*
 * Holds a mini-game's results behind setters that do nothing while GameState::readOnly is set, and
 * derives the unlock rule from them. unlocked() asks prev(), which finds its neighbour through
 * orderIdx() and fetches that record through Get(), so a star stored for one game helps to open
 * the next. Describe and RepairCounts run the base class's part first, then handle the members
 * added here.
 */
#include "game/state/MiniGameStats.h"

#include <algorithm>

#include "game/core/GameControl.h"
#include "game/screens/TestManager.h"
#include "game/state/GameState.h"

namespace plateful {

void MiniGameStats::SetStarCnt(int32_t value) {
  if (!GameState::readOnly) starCnt = value;
}
void MiniGameStats::SetPlayCnt(int32_t value) {
  if (!GameState::readOnly) playCnt = value;
}
void MiniGameStats::IncreasePlayCnt() { SetPlayCnt(CountedUp(playCnt)); }

void MiniGameStats::RepairCounts(std::vector<std::string>& repairs) {
  ItemExposeCountingScreenStats::RepairCounts(repairs);
  RepairCount("starCnt", starCnt, repairs);
  RepairCount("playCnt", playCnt, repairs);
}

void MiniGameStats::SetTimeChallengeRecord(float value) {
  if (!GameState::readOnly) timeChallengeRecord = value;
}
void MiniGameStats::SetTimeChallengeUnlocked(bool value) {
  if (!GameState::readOnly) timeChallengeUnlocked = value;
}

MiniGameStats& MiniGameStats::Get(std::string_view typeName) {
  GameState& state = GameState::instance();
  return GameState::GetOrCreate(typeName, state.gameStats, [](std::string_view name) {
    return std::make_unique<MiniGameStats>(std::string(name));
  });
}

int MiniGameStats::orderIdx() const {
  const std::vector<std::string> order = GameControl::orderedMiniGameTypeNames();
  const auto at = std::find(order.begin(), order.end(), typeName);
  return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

MiniGameStats* MiniGameStats::prev() const {
  const int index = orderIdx();
  // Stops both -1 (not in the order) and 0 (nothing before it), so index - 1 cannot be negative
  // when it is cast to an unsigned index.
  if (index <= 0) return nullptr;
  return &Get(GameControl::orderedMiniGameTypeNames()[static_cast<std::size_t>(index - 1)]);
}

bool MiniGameStats::unlocked() const {
  if (TestManager::overrideGameLock) return true;
  MiniGameStats* previous = prev();
  if (!previous) return true;
  // For the second game in the order, `previous` is the first game's record: with 0 stars there it
  // stays locked, however complete the food names are.
  return GameState::nameTheFoodIsCompleted() && previous->StarCnt() > 0;
}

void MiniGameStats::Describe(engine::FieldVisitor& v) {
  ItemExposeCountingScreenStats::Describe(v);
  v.Field("starCnt", starCnt);
  v.Field("playCnt", playCnt);
  v.Field("timeChallengeRecord", timeChallengeRecord);
  v.Field("timeChallengeUnlocked", timeChallengeUnlocked);
}

}  // namespace plateful
