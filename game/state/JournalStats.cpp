/*
 * Forwards the static chapter calls to the shared record's item counters, with the mini-game type
 * name as the item; only counting stops when the state is read-only, reading does not.
 */
#include "game/state/JournalStats.h"

namespace plateful {

JournalStats& JournalStats::instance() {
  static JournalStats shared;
  return shared;
}

void JournalStats::IncreaseChapterExposeCnt(std::string_view relatedMiniGameTypeName) {
  if (GameStateIsReadOnly() || relatedMiniGameTypeName.empty()) return;
  instance().IncreaseItemExposeCnt(std::string(relatedMiniGameTypeName));
}

int32_t JournalStats::GetChapterExposeCnt(std::string_view miniGameTypeName) {
  return instance().GetItemExposeCnt(std::string(miniGameTypeName));
}

}  // namespace plateful
