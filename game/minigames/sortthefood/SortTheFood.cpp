/*
 * Plays foods one at a time until the provider is done. Start makes the provider and calls
 * ShowNext, which spawns an item; OnItemDropped judges the drop and begins an animation whose
 * callback carries the play on. A hit or a miss leads to ShowNext again, while a drop outside the
 * zones only respawns the same item. Subclasses supply the judgement through IsMatch. In a replay
 * no provider is made, and the records move the items.
 */
#include "game/minigames/sortthefood/SortTheFood.h"

#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "game/core/Utils.h"
#include "game/log/LogManager.h"
#include "game/log/LogPlayback.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/widgets/ArrowTarget.h"
#include "game/widgets/FxFadeout.h"
#include "game/widgets/FxMoveToTransform.h"
#include "game/widgets/FxScaleCycle.h"

namespace plateful {

SortTheFood::DropEvent::DropEvent(DropResult result, std::string foodItem_, std::string dropZone_)
    : LogEventBase(ToName(result)), foodItem(std::move(foodItem_)), dropZone(std::move(dropZone_)) {}

void SortTheFood::DropEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("foodItem", foodItem);
  v.Field("dropZone", dropZone);
}

void SortTheFood::FitZoneLabels(const std::vector<STFDropZone*>& zones) const {
  std::vector<engine::Text*> labels;
  for (STFDropZone* zone : zones) {
    if (auto* label = zone->GetComponentInChildren<engine::Text>(true)) labels.push_back(label);
  }
  engine::TextFit::ToOneSize(labels, zoneLabelFontSize);
}

std::vector<STFDropZone*> SortTheFood::FindDropZones() const {
  // Judged from the screen down, so that the template building step finds them as well.
  return Utils::GetComponentsInActiveSubtree<STFDropZone>(gameObject());
}

void SortTheFood::Start() {
  Super::Start();
  if (LogPlayback::running) return;  // the replayed records move the items
  provider = std::make_shared<FoodItemProvider>(*this);
  ShowNext();
}

FoodItem* SortTheFood::ShowNext() {
  if (!provider) {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": no item queue to show an item from");
    return nullptr;
  }
  FoodItem* fi = provider->done() ? nullptr : provider->GetNext();
  // A count of 0 tells a game that never had food from one whose queue has run out; the latter
  // goes on to OnDone.
  if (!fi && provider->itemCnt() == 0) {
    // Nothing was played: no stars, no play counted, no time record. The child is taken back to
    // the screen the game was opened from rather than left before an empty game.
    engine::Debug::LogError(std::string(TypeName()) + " " + name() +
                            ": no food item to play; the game closes without a result");
    Close();
    return nullptr;
  }
  if (!fi) {
    OnDone(provider->accurracy());
    return nullptr;
  }
  const std::string& itemName = fi->gameObject()->name();
  // Logged before Spawn, whose setters write records of their own, so the log names the item
  // before it moves.
  AddLogEvent(evtSetCurItem, itemName);
  OnTaskStart(itemName);
  Spawn(*fi);
  return fi;
}

void SortTheFood::Spawn(FoodItem& fi) {
  if (const engine::GameObject* point = spawnPoint.get()) {
    fi.SetWorldPos(point->transform().position());
    fi.SetLocalScale(point->transform().localScale());
  } else {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": no spawn point for " + fi.gameObject()->name());
  }
  fi.EnableDragStart(true);
}

bool SortTheFood::IsMatch(FoodItem&, STFDropZone&) { return false; }

void SortTheFood::OnHitAnimationDone(FoodItem&) { ShowNext(); }

STFDropZone* SortTheFood::GetCorrectDropZone(FoodItem& fi) {
  for (STFDropZone* zone : FindDropZones()) {
    // With several matching zones the first in hierarchy order wins. The base IsMatch matches
    // none, and ShowArrow accepts the null that follows.
    if (IsMatch(fi, *zone)) return zone;
  }
  return nullptr;
}

void SortTheFood::ShowArrow(STFDropZone* dropZone) {
  if (!dropZone) return;
  if (ArrowTarget* target = dropZone->GetComponentInChildren<ArrowTarget>()) target->ShowArrow(true);
}

void SortTheFood::OnBeginDrag(FoodItem& fi) {
  Super::OnBeginDrag(fi);
  OnTaskInteractionStart();
  // Sets an absolute scale, not a factor: an item spawned at the template's scale of 4 shrinks to
  // 2 while dragged.
  fi.SetLocalScale({kDragScale, kDragScale, kDragScale});
}

bool SortTheFood::OnItemDropped(Draggable& item, DropZone* dropZone) {
  auto* zone = dynamic_cast<STFDropZone*>(dropZone);
  auto* fi = dynamic_cast<FoodItem*>(&item);
  DropResult result = DropResult::Out;
  if (zone) {
    // An item that is not a food counts as a miss on any zone, and its name is logged empty.
    const bool successful = fi && IsMatch(*fi, *zone);
    // The task ends only for a drop on a zone; after a drop outside, the same task stays open for
    // the next try.
    OnTaskDone(successful, zone->gameObject()->name());
    result = successful ? DropResult::Hit : DropResult::Miss;
  }
  if (LogManager* log = logManager()) {
    log->AddEvent(DropEvent(result, fi ? fi->gameObject()->name() : std::string(),
                            zone ? zone->gameObject()->name() : std::string()));
  }

  // The callbacks run in later frames: they hold the game and the item weakly.
  const engine::Ref<SortTheFood> self(this);
  const engine::Ref<Draggable> dragged(&item);
  switch (result) {
    case DropResult::Miss:
      OnMiss();
      if (fi) ShowArrow(GetCorrectDropZone(*fi));
      FxFadeout::Begin(item.gameObject(), [self, dragged] {
        SortTheFood* game = self.get();
        if (Draggable* d = dragged.get()) d->SetWorldPos(kOffScreen);
        if (!game) return;
        // The miss has to reach the provider before ShowNext asks it whether it is done and what
        // comes next.
        if (game->provider) game->provider->OnMiss();
        game->ShowNext();
      });
      break;
    case DropResult::Out: {
      auto* fx = FxMoveToTransform::Begin(item.gameObject(), spawnPoint.get(), [self, dragged] {
        SortTheFood* game = self.get();
        Draggable* d = dragged.get();
        if (!game || !d) return;
        if (auto* food = dynamic_cast<FoodItem*>(d)) {
          game->Spawn(*food);
        } else {
          d->EnableDragStart(true);
        }
      });
      // The item still has the drag scale of 2 here, so it grows back during the flight; Spawn
      // then sets the exact place and scale.
      if (fx) fx->scaleAsWell = true;
      break;
    }
    case DropResult::Hit:
      // Hit is set only when both casts succeeded, so zone is not null here.
      zone->DropItem(item);
      // Keeps the child from dragging the item away again during the pulse, whose end brings the
      // next one.
      item.EnableDragStart(false);
      FxScaleCycle::Begin(item.gameObject(), kHitScale, [self, dragged] {
        SortTheFood* game = self.get();
        auto* food = dynamic_cast<FoodItem*>(dragged.get());
        if (game && food) game->OnHitAnimationDone(*food);
      });
      OnHit();
      break;
  }
  return result == DropResult::Hit;
}

void SortTheFood::OnRebuilt() {
  Super::OnRebuilt();
  for (FoodItem* fi : Utils::GetComponentsInActiveSubtree<FoodItem>(gameObject())) {
    fi->singleInstance = true;
    fi->transform().SetAnchoredPosition({0, 0});
  }
  for (STFDropZone* zone : FindDropZones()) zone->FixMe();
  if (engine::GameObject* point = spawnPoint.get()) {
    point->transform().SetLocalScale({kSpawnPointScale, kSpawnPointScale, kSpawnPointScale});
  } else {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": the template has no spawn point");
  }
  // Comes last because it lays the items out, and the reset to (0, 0) above would undo that.
  ArrangeItemsForEditorOverview();
}

}  // namespace plateful
