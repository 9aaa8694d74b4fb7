/*
 * Stores a screen's view count and active time, and mends counts after a read. IncreaseViewCnt
 * goes through SetViewCnt and so shares its read-only check, while RepairCount changes the count
 * directly, whatever that flag says.
 */
#include "game/state/ScreenStats.h"

#include "engine/io/FieldVisitor.h"
#include "game/state/GameState.h"

namespace plateful {

void ScreenStats::SetViewCnt(int32_t value) {
  if (!GameState::readOnly) viewCnt = value;
}

void ScreenStats::IncreaseViewCnt() { SetViewCnt(CountedUp(viewCnt)); }

void ScreenStats::RepairCounts(std::vector<std::string>& repairs) { RepairCount("viewCnt", viewCnt, repairs); }

void ScreenStats::RepairCount(std::string_view member, int32_t& count, std::vector<std::string>& repairs) const {
  if (count >= 0) return;
  // Built before the count is cleared, so the note still holds the value that was read: -3 gives
  // "viewCnt -3 read as 0".
  repairs.push_back(typeName + "." + std::string(member) + " " + std::to_string(count) + " read as 0");
  count = 0;
}

void ScreenStats::SetActiveDurSec(float value) {
  if (!GameState::readOnly) activeDurSec = value;
}

ScreenStats& ScreenStats::Get(std::string_view typeName) {
  GameState& state = GameState::instance();
  return GameState::GetOrCreate(typeName, state.screenStats,
                                [](std::string_view name) { return std::make_unique<ScreenStats>(std::string(name)); });
}

void ScreenStats::Describe(engine::FieldVisitor& v) {
  v.Field("typeName", typeName);
  v.Field("viewCnt", viewCnt);
  v.Field("activeDurSec", activeDurSec);
}

}  // namespace plateful
