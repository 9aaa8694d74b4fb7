#pragma once
// The activity planner in the game's real scene: opening it, its cards by name or score, and
// moving them with real pointer events.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "game/minigames/activate/Activate.h"
#include "game/minigames/activate/Activity.h"
#include "game/minigames/activate/ActivityDay.h"
#include "game/minigames/activate/ActivitySlot.h"
#include "game/screens/TestManager.h"
#include "game/widgets/GridScroll.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

// Whether a press at the object's centre reaches the object (not clipped, not covered).
inline bool Reachable(GameHarness& g, engine::GameObject* object) {
  const engine::UiHit hit = engine::UiHitTest::Raycast(g.h().scene(), g.h().ScreenPointOf(object));
  return hit && hit.object->IsChildOf(object);
}

// From the start screen to the menu, its list pushed down until the planner's button shows, and
// that button tapped (the games before it are built on other branches: the lock is overridden);
// the game started and settled. The top bar hides the settings panel in a game; the harness's
// hooks keep it open (over the Done button), so it is hidden here.
inline Activate* OpenActivate(GameHarness& g) {
  TestManager::overrideGameLock = true;
  if (!g.h().Tap("ButtonStart")) return nullptr;
  g.h().Step(2);
  if (engine::GameObject* panel = g.h().Find("SettingsPanel")) panel->SetActive(false);
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* button = g.h().Find("Activate");
    if (button && Reachable(g, button)) {
      g.h().TapAt(g.h().ScreenPointOf(button));
      break;
    }
    if (!g.h().Tap("ButtonPanel/ButtonDown")) return nullptr;
    g.h().Step(45);
  }
  g.h().Step(30);
  return dynamic_cast<Activate*>(g.top());
}

inline Activity* CardNamed(const Activate& game, std::string_view name) {
  for (Activity* card : game.activities())
    if (card->gameObject()->name() == name) return card;
  return nullptr;
}

inline bool OnShelf(const Activity& card) { return card.gameObject()->parent() == card.homeTransform.get(); }

// The shelf's cards of `score`, in the shelf's order.
inline std::vector<Activity*> ShelfCards(const Activate& game, int score) {
  std::vector<Activity*> found;
  const engine::GameObject* shelf = game.shelf.get();
  for (int i = 0; shelf && i < shelf->childCount(); ++i) {
    Activity* card = shelf->GetChild(i)->GetComponentInChildren<Activity>();
    if (card && card->score == score) found.push_back(card);
  }
  return found;
}

inline ActivitySlot* SlotNamed(const Activate& game, std::string_view name) {
  for (ActivitySlot* slot : game.slots())
    if (slot->gameObject()->name() == name) return slot;
  return nullptr;
}

// A tap on the day's caption, which selects it; then the frames of its growing.
inline void TapDay(GameHarness& g, ActivityDay& day) {
  const engine::Vector2 at = g.h().ScreenPointOf(day.caption.get()->gameObject());
  g.h().PointerDown(at);
  g.h().PointerUp(at);
  g.h().Step(30);
}

// Pressed on the card, moved to `to` in `steps` frames, held a frame there and, unless `release`
// is false, let go.
inline void DragCardTo(GameHarness& g, Activity& card, engine::Vector2 to, bool release = true, int steps = 1) {
  const engine::Vector2 from = g.h().ScreenPointOf(card.gameObject());
  g.h().PointerDown(from);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    g.h().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    g.h().Step();
  }
  g.h().Step();
  if (release) g.h().PointerUp(to);
}

// The card dropped on the middle of the slot, and the frames for its flight there or home.
inline void PlaceCard(GameHarness& g, Activity& card, ActivitySlot& slot) {
  DragCardTo(g, card, g.h().ScreenPointOf(slot.gameObject()));
  g.h().Step(70);
}

}  // namespace plateful::testing
