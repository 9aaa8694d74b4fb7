#pragma once
// NameTheFood: the first game of the menu. Each food is shown at the spawn point and the child
// drops it on the one label, among several, that names it. Before each item the labels are
// filled with its own name at a random place and other foods' names elsewhere, logged as
// "dropZoneTexts". In Swedish the names come from a fixed table of Swedish food names, otherwise
// from the foods' own display names.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/minigames/sortthefood/SortTheFood.h"

namespace plateful {

class NameTheFood : public SortTheFood {
  PLATEFUL_COMPONENT(NameTheFood, SortTheFood)

  static constexpr std::string_view evtDropZoneTexts = "dropZoneTexts";
  static constexpr std::string_view optionNamePrefix = "Option";

  // (food key, Swedish name), in the table's order.
  std::vector<std::pair<std::string, std::string>> swedishNames = DefaultSwedishNames();
  static std::vector<std::pair<std::string, std::string>> DefaultSwedishNames();

  // The Swedish name (trimmed) when the program runs in Swedish and the table has a non-blank
  // one; otherwise the food's display name.
  std::string GetSwedishNameIfApplicable(const FoodItemData& fid) const;
  // How many foods the game covers: the items of its screen template, counted when the template
  // is built (or by the first call that finds them) and kept.
  static int foodItemCnt();

  // The sorting game's next item, then the labels filled for it and "dropZoneTexts".
  FoodItem* ShowNext() override;
  // Template building: the sorting game's step; zones named and labelled "Option<i>"; the
  // items built give foodItemCnt and the game state's count of them (unknown when there are none).
  void OnRebuilt() override;
  // Foods that list this game and some other mini-game too: the food data chooses the foods
  // worth naming, and a food no other game uses is never asked for.
  bool HandlesFoodItemData(const FoodItemData& fid) const override;
  // The item's object name equals the zone's object name.
  bool IsMatch(FoodItem& fi, STFDropZone& dropZone) override;
  // The next item and its labels first, then the hit item off screen.
  void OnHitAnimationDone(FoodItem& fi) override;
  // "dropZoneTexts" relabels the zones; everything else goes to the drag-and-drop game.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;

 private:
  static inline int _foodItemCnt = 0;
};

}  // namespace plateful
