/*
 * Picks a play's food items by how seldom they were seen and serves them from a queue. The
 * constructor fills the queue once; GetNext then takes the front item and makes it current, and
 * OnMiss or Restash acts on that current item. An item answered right needs no call, since GetNext
 * has already taken it out. The exposure counts live in the game's statistics record, so each play
 * influences the choice of the next.
 */
#include "game/food/FoodItemProvider.h"

#include <algorithm>
#include <string>

#include "engine/io/Debug.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/minigames/FoodGame.h"
#include "game/state/MiniGameStats.h"

namespace plateful {

namespace {

// Compares by identity. A reference whose item is gone reads as null, so pass a live item.
bool Contains(const std::vector<engine::Ref<FoodItem>>& list, const FoodItem* item) {
  return std::any_of(list.begin(), list.end(), [item](const engine::Ref<FoodItem>& r) { return r.get() == item; });
}

}  // namespace

FoodItemProvider::FoodItemProvider(FoodGame& foodGame) : gameStatsType_(foodGame.TypeName()) {
  std::vector<FoodItem*> items;
  if (const FoodItemContainer* container = foodGame.foodItemContainer.get()) {
    items = container->GetComponentsInChildren<FoodItem>(false);
  }
  if (items.empty()) {
    engine::Debug::LogError("FoodItemProvider: " + gameStatsType_ + " " + foodGame.name() +
                            " has no active food item; the play has none");
    return;
  }
  const std::vector<EncounterData> datas = GetOrderedEncounterDatas(gameStats(), items);
  // The max stops a negative setting from turning into a huge unsigned number.
  const auto n = static_cast<std::size_t>(std::max(0, GameControl::GetNumberOfFoodItemsPerSession(foodGame)));

  // The counts from the lowest up: the n least seen items, drawn at random among those tied at
  // the cut-off. Only counts that occur are visited, so a huge stored count costs nothing.
  std::vector<FoodItem*> chosen;
  // Needs the list sorted by count. With counts 0, 0, 1, 1, 1, 4 and n = 4, both items at 0 are
  // taken, then two random ones of the three at 1, and the item at 4 is not reached.
  for (std::size_t i = 0; i < datas.size() && chosen.size() < n;) {
    const int32_t cnt = datas[i].cnt;
    for (FoodItem* item : Utils::Randomize(GetFoodItemsByEncounterCnt(datas, cnt))) {
      if (chosen.size() >= n) break;
      chosen.push_back(item);
    }
    while (i < datas.size() && datas[i].cnt == cnt) ++i;
  }
  // Shuffled once more, because chosen still runs from the least to the most seen.
  for (FoodItem* item : Utils::Randomize(chosen)) remainingItems.emplace_back(item);
  // Fixed from here on: items put back lengthen the queue but must not change the divisor of the
  // accuracy.
  itemCnt_ = static_cast<int>(remainingItems.size());
}

MiniGameStats& FoodItemProvider::gameStats() const { return MiniGameStats::Get(gameStatsType_); }

std::vector<FoodItemProvider::EncounterData> FoodItemProvider::GetOrderedEncounterDatas(
    const MiniGameStats& gameStats, const std::vector<FoodItem*>& foodItems) {
  std::vector<EncounterData> datas;
  datas.reserve(foodItems.size());
  for (FoodItem* item : foodItems) datas.push_back({item, gameStats.GetItemExposeCnt(item->assetName())});
  std::stable_sort(datas.begin(), datas.end(),
                   [](const EncounterData& x, const EncounterData& y) { return x.cnt < y.cnt; });
  return datas;
}

std::vector<FoodItem*> FoodItemProvider::GetFoodItemsByEncounterCnt(const std::vector<EncounterData>& datas,
                                                                    int32_t cnt) {
  std::vector<FoodItem*> items;
  for (const EncounterData& d : datas) {
    if (d.cnt != cnt) continue;
    // Skips an item destroyed since the list was made.
    if (FoodItem* item = d.foodItem.get()) items.push_back(item);
  }
  return items;
}

FoodItem* FoodItemProvider::GetNext() {
  // An item destroyed meanwhile is dropped from the queue rather than served as null.
  while (!remainingItems.empty() && !remainingItems.front().get()) remainingItems.erase(remainingItems.begin());
  if (remainingItems.empty()) {
    curItem_ = nullptr;
    return nullptr;
  }
  // Copied before the erase below, which destroys the queue's front element.
  curItem_ = remainingItems.front();
  remainingItems.erase(remainingItems.begin());
  FoodItem* item = curItem_.get();
  // An item that comes round again after a miss is not counted a second time, so its stored count
  // rises by at most one per play.
  if (!Contains(encounteredItems, item)) {
    encounteredItems.emplace_back(item);
    gameStats().IncreaseItemExposeCnt(item->assetName());
  }
  return item;
}

// With 10 items chosen and 2 of them missed the result is 0.8, however often those two were
// missed.
float FoodItemProvider::accurracy() const {
  if (itemCnt_ == 0) return 1.0f;
  return 1.0f - static_cast<float>(problematicItems.size()) / static_cast<float>(itemCnt_);
}

// Each call appends another entry, so call it at most once for a served item.
void FoodItemProvider::Restash() {
  if (FoodItem* item = curItem_.get()) remainingItems.emplace_back(item);
}

// Already puts the item back, so the caller must not call Restash for the same miss.
void FoodItemProvider::OnMiss() {
  FoodItem* item = curItem_.get();
  if (!item) return;
  if (!Contains(problematicItems, item)) problematicItems.emplace_back(item);
  Restash();
}

}  // namespace plateful
