/*
 * Act reads its place in the game from the plates on each call: the first plate with fewer than
 * four foods is the one to fill, and its food count is the slot. NextGroup decides the group for
 * that slot and keeps it in chosen_, and ShelfPoint finds a food of that group to press. A drop
 * that adds no food therefore leads to another try for the same slot and group.
 */
#include "game/autoplay/MasterChefStrategy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/PointerScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiSystem.h"
#include "game/food/FoodItem.h"
#include "game/minigames/masterchef/MCPlate.h"
#include "game/minigames/masterchef/MCShelf.h"
#include "game/minigames/masterchef/MasterChef.h"
#include "game/widgets/FxFadeout.h"

namespace plateful {

FoodGroup MasterChefStrategy::PlannedGroup(int slot) {
  static constexpr FoodGroup kMeal[kFoodsPerPlate] = {FoodGroup::Carbs, FoodGroup::Protein, FoodGroup::VitaminsFibres,
                                                      FoodGroup::VitaminsFibres};
  return kMeal[std::clamp(slot, 0, kFoodsPerPlate - 1)];
}

// Rolls every slot up to the one asked for, so asking an empty list for slot 2 decides 0, 1 and 2.
// The tally counts a choice when it is made, not when the food lands, and a repeated drag neither
// rolls nor counts again. The key is the plate's object name, so plates need different names to
// get meals of their own.
FoodGroup MasterChefStrategy::NextGroup(const MCPlate& plate, int slot) {
  std::vector<FoodGroup>& groups = chosen_[plate.gameObject()->name()];
  while (static_cast<int>(groups.size()) <= slot) {
    const int s = static_cast<int>(groups.size());
    const bool keep = random_.Value() < options_.accuracy;
    groups.push_back(keep ? PlannedGroup(s) : FoodGroup::LowNutritionFoods);
    if (keep) {
      ++tally_.right;
    } else {
      ++tally_.wrong;
    }
  }
  return groups[static_cast<std::size_t>(slot)];
}

std::optional<engine::Vector2> MasterChefStrategy::ShelfPoint(MasterChef& game, FoodGroup group, engine::UiSystem& ui) {
  MCShelf* shelf = game.shelf();
  if (!shelf) return std::nullopt;
  std::vector<FoodItem*> candidates;
  for (FoodItem* item : shelf->GetComponentsInChildren<FoodItem>()) {
    if (item->foodGroup() == group) candidates.push_back(item);
  }
  while (!candidates.empty()) {
    // Foods are tried in random order, and each is removed once drawn, so the loop ends after
    // testing each candidate at most once.
    const auto at = static_cast<std::size_t>(random_.Range(0, static_cast<int>(candidates.size())));
    FoodItem* item = candidates[at];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    const engine::Vector2 p = engine::PointerScript::PixelOf(ui, item->gameObject());
    const engine::UiHit hit = engine::UiHitTest::Raycast(ui.scene(), p);
    if (hit && hit.object->IsChildOf(item->gameObject())) return p;
  }
  return std::nullopt;
}

void MasterChefStrategy::Act(MiniGame& miniGame, engine::PointerScript& pointer, engine::UiSystem& ui) {
  auto* game = dynamic_cast<MasterChef*>(&miniGame);
  if (!game) return;
  const std::vector<MCPlate*> plates = game->plates();
  if (plates.empty()) return;
  // Wait while a plate grows or shrinks, or a dropped food fades out.
  for (MCPlate* plate : plates) {
    // The comparison is exact: a scale that is merely close to its target still counts as moving.
    if (plate->transform().localScale().x != plate->targetScale) return;
  }
  if (!game->GetComponentsInChildren<FxFadeout>().empty()) return;
  // Frames spent waiting above leave the count as it is; only settled frames add to it.
  if (++restFrames_ < kRestFrames) return;
  restFrames_ = 0;

  MCPlate* next = nullptr;
  for (MCPlate* plate : plates) {
    if (static_cast<int>(plate->foodItems().size()) < kFoodsPerPlate) {
      next = plate;
      break;
    }
  }
  if (!next) {
    engine::Button* done = game->btnDone.get();
    // While the button is hidden or disabled nothing is tapped, and it is looked at again after
    // the next rest.
    if (done && done->gameObject()->activeInHierarchy() && done->interactable()) {
      pointer.Tap(engine::PointerScript::PixelOf(ui, done->gameObject()));
    }
    return;
  }
  engine::Image* picture = next->highlightTarget();
  if (!picture) return;
  // Selecting takes a gesture of its own; the food is dragged on a later call, once the game
  // reports this plate as current.
  if (game->curPlate.get() != next) {
    pointer.Tap(engine::PointerScript::PixelOf(ui, picture->gameObject()));
    return;
  }
  const int slot = static_cast<int>(next->foodItems().size());
  const std::optional<engine::Vector2> from = ShelfPoint(*game, NextGroup(*next, slot), ui);
  if (!from) return;  // covered for now
  const engine::Vector2 centre = engine::PointerScript::PixelOf(ui, picture->gameObject());
  // The drop lands within 60 pixels of the picture's centre on each axis, so the foods need not
  // all fall on one point.
  const engine::Vector2 to{centre.x + random_.Range(-60.0f, 60.0f), centre.y + random_.Range(-60.0f, 60.0f)};
  pointer.Drag(*from, to, random_.Range(kMinDragFrames, kMaxDragFrames + 1));
}

float MasterChefStrategy::Accuracy(const MiniGame& game) const {
  const auto* chef = dynamic_cast<const MasterChef*>(&game);
  return chef ? chef->ComputeAccuracy() : 0.0f;
}

int MasterChefStrategy::ItemCount(const MiniGame& game) const {
  const auto* chef = dynamic_cast<const MasterChef*>(&game);
  return chef ? static_cast<int>(chef->mealItems().size()) : 0;
}

}  // namespace plateful
