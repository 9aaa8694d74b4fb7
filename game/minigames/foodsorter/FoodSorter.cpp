#include "game/minigames/foodsorter/FoodSorter.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/food/FoodDatabase.h"
#include "game/food/FoodGroupCue.h"
#include "game/food/FoodItemData.h"
#include "game/localization/Language.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/minigames/sortthefood/STFRack.h"

namespace plateful {

namespace {
// How much of the group's colour a shelf's board takes: enough to tell the shelves apart, light
// enough for the dark label.
constexpr float kShelfTintShare = 0.45f;
}  // namespace

bool FoodSorter::HandlesFoodItemData(const FoodItemData& fid) const {
  return SortTheFood::HandlesFoodItemData(fid) && fid.foodGroup != FoodGroup::None;
}

bool FoodSorter::IsMatch(FoodItem& fi, STFDropZone& dropZone) {
  return FoodGroupMemberName(fi.foodGroup()) == dropZone.gameObject()->name();
}

void FoodSorter::InitShelves() {
  // The active subtree, also in a template below the switched-off store.
  const std::vector<STFRack*> racks = Utils::GetComponentsInActiveSubtree<STFRack>(gameObject());
  STFRack* rack = racks.empty() ? nullptr : racks.front();
  if (!rack) {
    engine::Debug::LogError(gameObject()->name() + " has no STFRack: no shelves to deal");
    return;
  }
  std::vector<FoodGroup> groups = FoodDatabase::GetProperFoodGroups();
  for (STFDropZone* shelf : Utils::GetComponentsInActiveSubtree<STFDropZone>(rack->gameObject())) {
    if (groups.empty()) {
      // More shelves than groups: the rest keep what they have, so no two shelves match one group.
      engine::Debug::LogError(gameObject()->name() + ": more shelves than food groups, " + shelf->gameObject()->name() +
                              " is left as it is");
      continue;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(groups.size()));
    const FoodGroup group = groups[static_cast<std::size_t>(pick)];
    groups.erase(groups.begin() + pick);
    const std::string memberName(FoodGroupMemberName(group));
    shelf->gameObject()->SetName(memberName);
    shelf->SetText(GameControl::language().GetFoodGroupName(memberName));
    ShowGroupCues(*shelf, group);
  }
  FitZoneLabels(Utils::GetComponentsInActiveSubtree<STFDropZone>(rack->gameObject()));
}

void FoodSorter::ShowGroupCues(STFDropZone& shelf, FoodGroup group) const {
  // The board takes a light shade of the group's colour; the group's food sits on it.
  if (auto* board = Utils::GetChildComponentByName<engine::Image>(&shelf, "Shelf", true)) {
    const engine::Color c = FoodGroupCue::ColorOf(group);
    const float k = kShelfTintShare;
    board->SetColor({1 - k + k * c.r, 1 - k + k * c.g, 1 - k + k * c.b, 1});
  }
  if (auto* picture = Utils::GetChildComponentByName<engine::Image>(&shelf, groupPictureName, true)) {
    const std::optional<engine::Sprite> sprite = FoodGroupCue::Picture(group, graphicAlternative);
    if (sprite) picture->sprite = *sprite;
    picture->gameObject()->SetActive(sprite.has_value());
  }
  shelf.CollectGraphics();
}

void FoodSorter::Start() {
  SortTheFood::Start();
  InitShelves();
}

void FoodSorter::SetGraphicAlternative(GraphicAlternative alt) {
  Super::SetGraphicAlternative(alt);
  ShowShelfCues();
}

void FoodSorter::ShowShelfCues() {
  for (STFDropZone* shelf : GetComponentsInChildren<STFDropZone>(true)) {
    if (const std::optional<FoodGroup> group = FoodGroupFromName(shelf->gameObject()->name())) {
      ShowGroupCues(*shelf, *group);
    }
  }
}

void FoodSorter::OnRebuilt() {
  SortTheFood::OnRebuilt();
  InitShelves();

  // The groups take turns in the container, so that the editor's overview (and any game that
  // takes the items in order) shows every group early.
  if (foodItemContainer) {
    engine::GameObject* container = foodItemContainer->gameObject();
    std::map<FoodGroup, std::vector<engine::GameObject*>> byGroup;
    for (int i = 0; i < container->childCount(); ++i) {
      engine::GameObject* child = container->GetChild(i);
      if (auto* fi = child->GetComponent<FoodItem>()) byGroup[fi->foodGroup()].push_back(child);
    }
    bool moved = true;
    for (std::size_t pass = 0; moved; ++pass) {
      moved = false;
      for (FoodGroup group : FoodDatabase::GetAllFoodGroups()) {
        const std::vector<engine::GameObject*>& items = byGroup[group];
        if (pass >= items.size()) continue;
        items[pass]->SetAsLastSibling();
        moved = true;
      }
    }
  }

  if (auto* label = Utils::GetChildComponentByName<engine::Text>(this, trashBinTextName, true)) {
    label->SetText(GameControl::language().trashBinText);
  } else {
    engine::Debug::LogError(gameObject()->name() + " has no " + std::string(trashBinTextName));
  }
}

}  // namespace plateful
