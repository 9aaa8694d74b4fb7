/*
 * Act waits until the current food has rested at the spawn point for some frames, then makes a
 * single drag from a point where a press reaches it. The drop goes outside all zones, to the
 * correct zone or to a wrong one, by random draws and by the misses counted for that food.
 * ZonePoint and OutsidePoint pick the drop pixel from the zones' pixel boxes and the size the food
 * has while dragged. lastItem_ and restFrames_ carry the wait from one call to the next.
 */
#include "game/autoplay/SortTheFoodStrategy.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/PointerScript.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiSystem.h"
#include "game/food/FoodItem.h"
#include "game/food/FoodItemProvider.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/minigames/sortthefood/SortTheFood.h"
#include "game/widgets/FxFadeout.h"
#include "game/widgets/FxMoveToPos.h"
#include "game/widgets/FxMoveToTransform.h"
#include "game/widgets/FxScaleCycle.h"

namespace plateful {
namespace {

engine::CanvasSpace SpaceOf(const engine::GameObject* object, engine::UiSystem& ui) {
  const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(object);
  return canvas ? canvas->space() : engine::CanvasSpace{1, ui.outputSize().y};
}

// The upright pixel box of the zone's rectangle and, when it has one, of its trigger.
std::vector<engine::Rect> ZonePixelBoxes(STFDropZone& zone, engine::UiSystem& ui) {
  const engine::CanvasSpace space = SpaceOf(zone.gameObject(), ui);
  // The order matters: the rectangle comes first and the trigger, if there is one, last, because
  // ZonePoint takes the last box as its target.
  std::vector<engine::Rect> boxes{engine::UiGeometry::PixelBounds(zone.transform(), space)};
  if (const auto* collider = zone.GetComponent<engine::BoxCollider2D>()) {
    const std::array<engine::Vector2, 4> corners = collider->WorldCorners();
    // The corners are converted before the smallest and largest are taken, so the box is right
    // whichever way the collider is turned and whichever way pixels run.
    engine::Vector2 lo = space.ToPixel(corners[0]), hi = lo;
    for (engine::Vector2 c : corners) {
      const engine::Vector2 p = space.ToPixel(c);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    boxes.emplace_back(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
  return boxes;
}

// The area the two boxes share.
float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
  // Both sides must be positive. For boxes apart on both axes, w = -10 and h = -5 would otherwise
  // multiply to an overlap of 50.
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

engine::Vector2 SortTheFoodStrategy::DraggedHalfSize(FoodItem& item, engine::UiSystem& ui) {
  // The dragged item grows (or shrinks) to the drag scale from the scale it rests at.
  const engine::Rect now = engine::UiGeometry::PixelBounds(item.transform(), SpaceOf(item.gameObject(), ui));
  // The current scale is divided out: an item 80 pixels wide at scale 0.5 would be 160 wide at
  // scale 1, so its dragged half width is 80 times kDragScale. The floor of 0.01 prevents a
  // division by zero for an item shrunk to nothing. The x scale serves for both axes.
  const float scale = std::max(item.transform().localScale().x, 0.01f);
  return now.size() * (0.5f * SortTheFood::kDragScale / scale);
}

// A food counts as resting only when it is active, no effect is moving, scaling or fading it, its
// canvas group (if any) lets presses through to it, and it lies less than one unit from the spawn
// point. Depth is left out of the distance.
bool SortTheFoodStrategy::IsResting(const FoodItem& item, const engine::GameObject& spawnPoint) {
  const engine::GameObject* o = item.gameObject();
  if (!o->activeInHierarchy()) return false;
  if (o->GetComponent<FxFadeout>() || o->GetComponent<FxMoveToPos>() || o->GetComponent<FxMoveToTransform>() ||
      o->GetComponent<FxScaleCycle>()) {
    return false;
  }
  const engine::CanvasGroup* group = o->GetComponent<engine::CanvasGroup>();
  if (group && !group->blocksRaycasts) return false;
  const engine::Vector3 d = o->transform().position() - spawnPoint.transform().position();
  return d.x * d.x + d.y * d.y < 1;
}

std::optional<engine::Vector2> SortTheFoodStrategy::GrabPoint(FoodItem& item, engine::UiSystem& ui) {
  const engine::Rect box = engine::UiGeometry::PixelBounds(item.transform(), SpaceOf(item.gameObject(), ui));
  // The centre first, then a ring of points around it: a picture may be clear in its middle.
  static constexpr std::array<engine::Vector2, 9> kAt{{{0.5f, 0.5f},
                                                       {0.5f, 0.35f},
                                                       {0.5f, 0.65f},
                                                       {0.35f, 0.5f},
                                                       {0.65f, 0.5f},
                                                       {0.35f, 0.35f},
                                                       {0.65f, 0.65f},
                                                       {0.35f, 0.65f},
                                                       {0.65f, 0.35f}}};
  for (engine::Vector2 at : kAt) {
    const engine::Vector2 p{box.x + box.width * at.x, box.y + box.height * at.y};
    const engine::UiHit hit = engine::UiHitTest::Raycast(ui.scene(), p);
    // A point counts only if the press would hit the food or something in it, so a covered food
    // yields none.
    if (hit && hit.object->IsChildOf(item.gameObject())) return p;
  }
  return std::nullopt;
}

engine::Vector2 SortTheFoodStrategy::ZonePoint(SortTheFood& game, STFDropZone& zone, FoodItem& item,
                                               engine::UiSystem& ui) {
  // The zone's trigger (its rectangle without one); the dropped item must touch no other zone,
  // or the game may take the drop for the zone the item entered last: the point in the zone
  // where the item shares the least with the others, the centre when that is as good as any.
  const std::vector<engine::Rect> own = ZonePixelBoxes(zone, ui);
  const engine::Rect target = own.back();
  std::vector<engine::Rect> others;
  for (STFDropZone* z : game.FindDropZones()) {
    if (z == &zone) continue;
    // Where a zone's rectangle and trigger coincide, the shared area is counted twice. The sums
    // serve only to compare points, with zero meaning that nothing is touched.
    for (const engine::Rect& r : ZonePixelBoxes(*z, ui)) others.push_back(r);
  }
  const engine::Vector2 half = DraggedHalfSize(item, ui);
  auto shared = [&](engine::Vector2 p) {
    const engine::Rect box{p.x - half.x, p.y - half.y, 2 * half.x, 2 * half.y};
    float area = 0;
    for (const engine::Rect& r : others) area += OverlapArea(box, r);
    return area;
  };
  engine::Vector2 best = target.center();
  float bestShared = shared(best);
  // The grid lies at 0.1, 0.3, 0.5, 0.7 and 0.9 of the target's width and height. The search stops
  // after the column in which a free point turns up, and not even starts when the centre is free.
  // Because only a strictly smaller overlap replaces the best, the centre wins ties.
  for (int i = 0; i < 5 && bestShared > 0; ++i) {
    for (int j = 0; j < 5; ++j) {
      const engine::Vector2 p{target.x + target.width * (0.1f + 0.2f * static_cast<float>(i)),
                              target.y + target.height * (0.1f + 0.2f * static_cast<float>(j))};
      if (const float a = shared(p); a < bestShared) {
        best = p;
        bestShared = a;
      }
    }
  }
  return best;
}

std::optional<engine::Vector2> SortTheFoodStrategy::OutsidePoint(SortTheFood& game, FoodItem& item,
                                                                 engine::UiSystem& ui) {
  const engine::Vector2 half = DraggedHalfSize(item, ui) + engine::Vector2{12, 12};
  std::vector<engine::Rect> forbidden;
  for (STFDropZone* zone : game.FindDropZones()) {
    for (const engine::Rect& r : ZonePixelBoxes(*zone, ui)) {
      // Growing each zone by the food's half size turns the question of whether two boxes touch
      // into a test of one point. With a half width of 40 plus the 12 spare, a zone from x = 100
      // to 200 forbids centres from 48 to 252; a centre at 260 puts the food's edge at 220.
      forbidden.emplace_back(r.x - half.x, r.y - half.y, r.width + 2 * half.x, r.height + 2 * half.y);
    }
  }
  const engine::Vector2 screen = ui.outputSize();
  // A food as large as the window would leave no range to draw a centre from.
  if (screen.x <= 2 * half.x || screen.y <= 2 * half.y) return std::nullopt;
  for (int attempt = 0; attempt < 40; ++attempt) {
    const engine::Vector2 p{random_.Range(half.x, screen.x - half.x), random_.Range(half.y, screen.y - half.y)};
    if (std::none_of(forbidden.begin(), forbidden.end(), [&](const engine::Rect& r) { return r.Contains(p); })) {
      return p;
    }
  }
  // After 40 misses the zones may cover nearly everything; Act then drops the food on a zone
  // instead.
  return std::nullopt;
}

void SortTheFoodStrategy::Act(MiniGame& miniGame, engine::PointerScript& pointer, engine::UiSystem& ui) {
  auto* game = dynamic_cast<SortTheFood*>(&miniGame);
  if (!game || !game->provider || !game->spawnPoint.get()) return;
  FoodItem* item = game->provider->curItem();
  // A new food, a missing one or one still moving restarts the wait, so the frames counted below
  // are consecutive calls with the same food at rest.
  if (!item || item != lastItem_.get() || !IsResting(*item, *game->spawnPoint)) {
    lastItem_ = item;
    restFrames_ = 0;
    return;
  }
  if (++restFrames_ < kRestFrames) return;
  const std::optional<engine::Vector2> from = GrabPoint(*item, ui);
  // The count is kept, so the next call tries again without another full wait.
  if (!from) return;  // covered for now (e.g. by the speech bubble)
  restFrames_ = 0;

  std::optional<engine::Vector2> to;
  if (random_.Value() < options_.outShare) {
    to = OutsidePoint(*game, *item, ui);
    // A drop outside is tallied on its own and does not count as a miss of the food.
    if (to) ++tally_.out;
  }
  if (!to) {
    std::vector<STFDropZone*> zones = game->FindDropZones();
    if (zones.empty()) return;
    STFDropZone* correct = game->GetCorrectDropZone(*item);
    std::vector<STFDropZone*> wrong;
    for (STFDropZone* z : zones) {
      if (z != correct) wrong.push_back(z);
    }
    int& missed = misses_[item->name()];
    // The choice keeps the index below valid. If the correct zone is the only one, wrong is empty
    // and the answer is right; if there is no correct zone, wrong holds all the zones, of which
    // there is at least one. Once a food has kMissesBeforeRight misses, it goes to its correct
    // zone without a draw.
    const bool right =
        correct && (wrong.empty() || missed >= kMissesBeforeRight || random_.Value() < options_.accuracy);
    STFDropZone* zone = right ? correct : wrong[static_cast<size_t>(random_.Range(0, static_cast<int>(wrong.size())))];
    if (right) {
      ++tally_.right;
    } else {
      ++tally_.wrong;
      ++missed;
    }
    to = ZonePoint(*game, *zone, *item, ui);
  }
  // The integer Range leaves out its upper end, so the + 1 lets kMaxDragFrames itself be drawn.
  pointer.Drag(*from, *to, random_.Range(kMinDragFrames, kMaxDragFrames + 1));
}

// Another kind of game, or one without a provider yet, reads as 0, and so it does in ItemCount.
float SortTheFoodStrategy::Accuracy(const MiniGame& game) const {
  const auto* stf = dynamic_cast<const SortTheFood*>(&game);
  return stf && stf->provider ? stf->provider->accurracy() : 0.0f;
}

int SortTheFoodStrategy::ItemCount(const MiniGame& game) const {
  const auto* stf = dynamic_cast<const SortTheFood*>(&game);
  return stf && stf->provider ? stf->provider->itemCnt() : 0;
}

}  // namespace plateful
