#pragma once
// The journal's statistics: its own views and time, and how often the chapter of each mini-game
// was read (ids: mini-game type names). One shared record for the whole run, which a progress
// reset keeps.

#include <string>
#include <string_view>

#include "game/state/ItemExposeCountingScreenStats.h"

namespace plateful {

class JournalStats final : public ItemExposeCountingScreenStats<std::string> {
 public:
  static JournalStats& instance();

  std::string GetExposedItemId(const std::string& minigameTypeName) const override { return minigameTypeName; }

  // A chapter was selected: counts its related mini-game, when it has one (the introduction
  // has none), and saves. Nothing while a log is replayed.
  static void IncreaseChapterExposeCnt(std::string_view relatedMiniGameTypeName);
  static int32_t GetChapterExposeCnt(std::string_view miniGameTypeName);
};

}  // namespace plateful
