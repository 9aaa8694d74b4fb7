#pragma once
// Screen statistics that also count how often each item was shown: two parallel lists, entry i
// of itemsExposeCnt counting entry i of itemsExposed. T is what is shown; each derived record
// says under which id an item is counted.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/FieldVisitor.h"
#include "game/state/ScreenStats.h"

namespace plateful {

// Saves the game state; declared here so that the template needs no GameState include.
void SaveGameStateAfterExposure();
bool GameStateIsReadOnly();

template <class T>
class ItemExposeCountingScreenStats : public ScreenStats {
 public:
  using ScreenStats::ScreenStats;

  // The id under which `item` is counted.
  virtual std::string GetExposedItemId(const T& item) const = 0;

  virtual void IncreaseItemExposeCnt(const T& item) { SetItemExposeCnt(item, CountedUp(GetItemExposeCnt(item))); }
  // 0 for an item never shown.
  virtual int32_t GetItemExposeCnt(const T& item) const { return GetItemExposeCntOfId(GetExposedItemId(item)); }
  // Stores the count (appending the id when it is new) and saves the game state; nothing while
  // a log is replayed.
  virtual void SetItemExposeCnt(const T& item, int32_t cnt) { SetItemExposeCntOfId(GetExposedItemId(item), cnt); }

  std::vector<std::string> GetExposedItems() const { return itemsExposed; }

  int32_t GetItemExposeCntOfId(const std::string& id) const {
    const auto at = std::find(itemsExposed.begin(), itemsExposed.end(), id);
    if (at == itemsExposed.end()) return 0;
    const auto index = static_cast<std::size_t>(at - itemsExposed.begin());
    return index < itemsExposeCnt.size() ? itemsExposeCnt[index] : 0;
  }

  void SetItemExposeCntOfId(const std::string& id, int32_t cnt) {
    if (GameStateIsReadOnly()) return;
    MatchListLengths();
    const auto at = std::find(itemsExposed.begin(), itemsExposed.end(), id);
    if (at == itemsExposed.end()) {
      itemsExposed.push_back(id);
      itemsExposeCnt.push_back(cnt);
    } else {
      itemsExposeCnt[static_cast<std::size_t>(at - itemsExposed.begin())] = cnt;
    }
    SaveGameStateAfterExposure();
  }

  // A file may carry lists of different lengths; counts missing at the end are 0 and counts
  // without an id are dropped, so that the two lists line up again. True when anything changed.
  bool MatchListLengths() {
    if (itemsExposeCnt.size() == itemsExposed.size()) return false;
    itemsExposeCnt.resize(itemsExposed.size(), 0);
    return true;
  }

  // Also realigns the two lists (MatchListLengths), noting it as a repair.
  void RepairCounts(std::vector<std::string>& repairs) override {
    ScreenStats::RepairCounts(repairs);
    if (MatchListLengths()) repairs.push_back(typeName + ".itemsExposeCnt realigned with itemsExposed");
    for (std::size_t i = 0; i < itemsExposeCnt.size(); ++i) {
      RepairCount("itemsExposeCnt[" + itemsExposed[i] + "]", itemsExposeCnt[i], repairs);
    }
  }

  void Describe(engine::FieldVisitor& v) override {
    ScreenStats::Describe(v);
    v.Field("itemsExposed", itemsExposed);
    v.Field("itemsExposeCnt", itemsExposeCnt);
  }

 protected:
  std::vector<std::string> itemsExposed;
  std::vector<int32_t> itemsExposeCnt;
};

}  // namespace plateful
