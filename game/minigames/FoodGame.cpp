#include "game/minigames/FoodGame.h"

#include <string>

#include "engine/io/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/Utils.h"
#include "game/food/FoodItemData.h"

namespace plateful {

void FoodGame::Rebuild() {
  Super::Rebuild();
  // The template lies below the switched-off store: "active" is judged from the screen down.
  const std::vector<FoodItemContainer*> containers =
      Utils::GetComponentsInActiveSubtree<FoodItemContainer>(gameObject());
  foodItemContainer = containers.empty() ? nullptr : containers.front();
  if (FoodItemContainer* container = foodItemContainer.get()) {
    engine::GameObject* object = container->gameObject();
    while (object->childCount() > 0) DestroyImmediate(object->GetChild(0));
    for (const auto& fid : FoodItemData::GetInstances()) {
      if (!fid || !HandlesFoodItemData(*fid)) continue;
      // A missing template has been reported by CreateInstance; the food is left out.
      FoodItem* item = FoodItem::CreateInstance(fid->name());
      if (!item) continue;
      item->gameObject()->SetParent(object, false);
      Utils::ResetTransform(item->transform());
    }
  } else {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": no FoodItemContainer below the screen");
  }
  SetGraphicAlternative(graphicAlternative);
  OnRebuilt();
}

bool FoodGame::HandlesFoodItemData(const FoodItemData& fid) const { return fid.IsInMiniGame(*this); }

FoodItem* FoodGame::GetFoodItem(std::string_view name) const {
  const FoodItemContainer* container = foodItemContainer.get();
  if (!container || name.empty()) return nullptr;
  engine::GameObject* found = container->gameObject()->Find(name);
  return found ? found->GetComponent<FoodItem>() : nullptr;
}

void FoodGame::ArrangeItemsForEditorOverview() {
  const FoodItemContainer* container = foodItemContainer.get();
  if (!container) return;
  int i = 0;
  for (FoodItem* item : Utils::GetComponentsInActiveSubtree<FoodItem>(container->gameObject())) {
    const float x = static_cast<float>(i % kOverviewColumns) * kOverviewSpacing;
    const float y = -static_cast<float>(i / kOverviewColumns) * kOverviewSpacing;
    item->transform().SetLocalPosition({x, y, 0});
    ++i;
  }
}

void FoodGame::SetGraphicAlternative(GraphicAlternative alt) {
  Super::SetGraphicAlternative(alt);
  for (FoodItem* item : GetComponentsInChildren<FoodItem>(true)) item->SetGraphicAlternative(alt);
}

void FoodGame::PreparePlayback() {
  Super::PreparePlayback();
  FoodItemContainer* container = foodItemContainer.get();
  if (!container) {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": no FoodItemContainer to replay the items in");
    return;
  }
  if (!playbackPrepared) {
    playbackPrepared = true;
    // No drop zone may react to the replayed moves.
    for (engine::BoxCollider2D* collider : GetComponentsInChildren<engine::BoxCollider2D>(true)) {
      collider->SetEnabled(false);
    }
    engine::GameObject* parked = engine::GameObject::Create(std::string(playbackOriginalsName), gameObject());
    if (!parked) return;
    parked->SetActive(false);
    playbackOriginalFoodItems.clear();
    // Parked and copied back by their place in the container, not on screen: the first
    // preparation comes before the screen's first layout, when world places are not yet final.
    for (FoodItem* item : container->GetComponentsInChildren<FoodItem>(true)) {
      playbackOriginalFoodItems.emplace_back(item);
      item->gameObject()->SetParent(parked, false);
    }
  }
  Utils::RemoveAllChildren(container);
  for (const engine::Ref<FoodItem>& ref : playbackOriginalFoodItems) {
    const FoodItem* original = ref.get();
    if (!original) continue;
    engine::GameObject* source = original->gameObject();
    // Cloned beside the original (switched off, so it does not start there), then put where the
    // original was in the container.
    engine::GameObject* copy = Instantiate(source, source->parent());
    if (!copy) continue;
    copy->SetName(source->name());
    copy->SetParent(container->gameObject(), false);
  }
}

bool FoodGame::HandlePlaybackEvent(const LogEventBase& logEvent) { return Super::HandlePlaybackEvent(logEvent); }

}  // namespace plateful
