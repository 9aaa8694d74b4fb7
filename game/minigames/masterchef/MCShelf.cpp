/*
 * Lays out food items as a grid in local coordinates, taking them one at a time from a shrinking
 * list until none is left.
 */
#include "game/minigames/masterchef/MCShelf.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/food/FoodItem.h"

namespace plateful {

void MCShelf::ArrangeItems(bool random) {
  const engine::Rect r = transform().rect();
  std::vector<FoodItem*> items = GetComponentsInChildren<FoodItem>(true);
  // A colCnt of 0 or less counts as 1; otherwise the inner loop would place nothing and the outer
  // loop would not end.
  const int columns = std::max(colCnt, 1);
  float y = r.yMin() + cellSize.y;
  while (!items.empty()) {
    float x = r.xMax() - cellSize.x;
    for (int col = 0; col < columns && !items.empty(); ++col) {
      const int at = random ? engine::Random::Range(0, static_cast<int>(items.size())) : 0;
      FoodItem* item = items[static_cast<std::size_t>(at)];
      items.erase(items.begin() + at);
      item->SetSizeDelta({cellSize.x, cellSize.y, 0});
      // A lookup entry of 0.2 with a cell height of 125 lowers the item by 25.
      const float below = item->spriteInfo.verticalFillPercentageLookup.size() > 1
                              ? item->spriteInfo.verticalFillPercentageLookup[1]
                              : 0.0f;
      item->SetLocalPosition({x, y - cellSize.y * below, 0});
      x -= cellSize.x + spacing.x;
    }
    y += cellSize.y + spacing.y;
  }
}

}  // namespace plateful
