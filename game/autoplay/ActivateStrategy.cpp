/*
 * Plays the activity game through the pointer: it plans three cards per day by score, drags them
 * from the shelf into the days' slots and taps Done when no planned card is left to place. A call
 * to Act makes at most one gesture and works out the next one afresh from the scene; the plan, the
 * wait counter and the scroll direction last between calls. No gesture starts while cards, days or
 * the shelf still move.
 */
#include "game/autoplay/ActivateStrategy.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/input/PointerScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiSystem.h"
#include "game/minigames/activate/Activate.h"
#include "game/minigames/activate/Activity.h"
#include "game/minigames/activate/ActivityDay.h"
#include "game/minigames/activate/ActivitySlot.h"
#include "game/widgets/FxMoveToTransform.h"
#include "game/widgets/GridScroll.h"

namespace plateful {

namespace {

// Gives -1 for a score outside kScores; callers then leave that card out of their counts.
int IndexOfScore(int score) {
  for (std::size_t i = 0; i < ActivateStrategy::kScores.size(); ++i) {
    if (ActivateStrategy::kScores[i] == score) return static_cast<int>(i);
  }
  return -1;
}

// Every way to take three cards by score, the richest first.
std::vector<ActivateStrategy::Triple> AllTriples() {
  std::vector<ActivateStrategy::Triple> all;
  // Ten triples, from {0, 0, 3} and {0, 1, 2} down to {3, 0, 0}.
  for (int c60 = 3; c60 >= 0; --c60) {
    for (int c30 = 3 - c60; c30 >= 0; --c30) all.push_back({3 - c60 - c30, c30, c60});
  }
  return all;
}

bool Fits(const ActivateStrategy::Triple& t, const ActivateStrategy::Triple& left) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] > left[i]) return false;
  }
  return true;
}

// Fills days[from..] with triples of the wished kind from `left`; false when that is impossible.
bool Fill(const std::vector<bool>& wantHit, std::size_t from, ActivateStrategy::Triple left,
          std::vector<ActivateStrategy::Triple>& out) {
  if (from == wantHit.size()) return true;
  for (const ActivateStrategy::Triple& t : AllTriples()) {
    const bool hit = ActivityDay::PercentOfScore(ActivateStrategy::ScoreOf(t)) >= 100;
    if (hit != wantHit[from] || !Fits(t, left)) continue;
    ActivateStrategy::Triple rest = left;
    for (std::size_t i = 0; i < t.size(); ++i) rest[i] -= t[i];
    out.push_back(t);
    // Depth first: when the later days cannot be filled from what this triple leaves, it is taken
    // back and the next one tried, so a failed call leaves out as it was.
    if (Fill(wantHit, from + 1, rest, out)) return true;
    out.pop_back();
  }
  return false;
}

bool IsPlaced(const Activity& card) {
  const engine::GameObject* home = card.homeTransform.get();
  // A card without a home counts as placed, so it is neither planned for nor dragged.
  return !home || card.gameObject()->parent() != home;
}

}  // namespace

int ActivateStrategy::ScoreOf(const Triple& t) {
  int score = 0;
  for (std::size_t i = 0; i < t.size(); ++i) score += t[i] * kScores[i];
  return score;
}

std::optional<std::vector<ActivateStrategy::Triple>> ActivateStrategy::Plan(std::vector<bool> wantHit,
                                                                            Triple available) {
  std::vector<Triple> out;
  if (Fill(wantHit, 0, available, out)) return out;
  // Flip the fewest wishes, the latest days first (the week is planned from Monday on).
  const unsigned n = static_cast<unsigned>(wantHit.size());
  for (unsigned flips = 1; flips <= n; ++flips) {
    // Counting down meets the high bits first, and bit i is day i: with five days, one flip starts
    // at mask 16, the fifth day, and two flips at 24, the fourth and fifth. The shift needs fewer
    // than 32 days.
    for (unsigned mask = (1u << n) - 1; mask > 0; --mask) {
      if (static_cast<unsigned>(std::popcount(mask)) != flips) continue;
      std::vector<bool> wish = wantHit;
      for (unsigned i = 0; i < n; ++i) wish[i] = (mask >> i & 1u) ? !wish[i] : wish[i];
      out.clear();
      if (Fill(wish, 0, available, out)) return out;
    }
  }
  return std::nullopt;
}

bool ActivateStrategy::Busy(Activate& game) {
  for (Activity* card : game.activities()) {
    if (card->GetComponent<FxMoveToTransform>()) return true;
  }
  for (ActivityDay* day : game.days()) {
    // An exact compare: the day is settled once its scale has landed on the target itself.
    if (day->transform().localScale().x != day->targetScale) return true;
  }
  const GridScroll* scroll = game.shelfScroll.get();
  return scroll && scroll->curPos() != scroll->targetPos;
}

Activity* ActivateStrategy::VisibleCard(Activate& game, int score, engine::UiSystem& ui) {
  for (Activity* card : game.activities()) {
    if (card->score != score || IsPlaced(*card) || !card->isActiveAndEnabled()) continue;
    // A card that is clipped away or covered at this point is not what the raycast meets, so it is
    // passed over.
    const engine::Vector2 at = engine::PointerScript::PixelOf(ui, card->gameObject());
    const engine::UiHit hit = engine::UiHitTest::Raycast(ui.scene(), at);
    if (hit && hit.object->IsChildOf(card->gameObject())) return card;
  }
  return nullptr;
}

bool ActivateStrategy::OnShelf(Activate& game, int score) {
  for (Activity* card : game.activities()) {
    if (card->score == score && !IsPlaced(*card)) return true;
  }
  return false;
}

void ActivateStrategy::Act(MiniGame& miniGame, engine::PointerScript& pointer, engine::UiSystem& ui) {
  auto* game = dynamic_cast<Activate*>(&miniGame);
  if (!game) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (Busy(*game)) return;
  const std::vector<ActivityDay*> days = game->days();
  if (!plan_) {
    Triple available{};
    for (Activity* card : game->activities()) {
      if (const int i = IndexOfScore(card->score); i >= 0 && !IsPlaced(*card)) ++available[static_cast<std::size_t>(i)];
    }
    std::vector<bool> wantHit;
    // One draw for each day decides whether it should reach 100 percent.
    for (std::size_t i = 0; i < days.size(); ++i) wantHit.push_back(random_.Value() < options_.accuracy);
    plan_ = Plan(wantHit, available);
    if (!plan_) plan_ = std::vector<Triple>();  // the cards cannot fill the days: only Done is left
  }

  // The first day with an empty slot, and the score its plan still wants.
  for (std::size_t d = 0; d < days.size(); ++d) {
    ActivityDay* day = days[d];
    ActivitySlot* empty = nullptr;
    for (ActivitySlot* slot : day->GetComponentsInChildren<ActivitySlot>()) {
      if (!slot->IsFull() && !empty) empty = slot;
    }
    // Full days need nothing, and an empty plan sends every day this way.
    if (!empty || d >= plan_->size()) continue;
    Triple wanted = (*plan_)[d];
    // Cards already in the day are taken off its plan: {1, 0, 2} with one card of the last score
    // placed leaves {1, 0, 1}.
    for (Activity* card : day->activities()) {
      if (const int i = IndexOfScore(card->score); i >= 0 && wanted[static_cast<std::size_t>(i)] > 0) {
        --wanted[static_cast<std::size_t>(i)];
      }
    }
    int score = -1;
    // Runs from the last index to the first without stopping, so the lowest wanted index still on
    // the shelf wins: for {1, 0, 1} with both there, index 0.
    for (std::size_t i = wanted.size(); i-- > 0;) {
      if (wanted[i] > 0 && OnShelf(*game, kScores[i])) score = kScores[i];
    }
    if (score < 0) continue;  // this day's plan is spent: the next day
    // The day is selected by a tap first; the drag follows in a later call, after the wait.
    if (!day->selected) {
      const engine::Text* caption = day->caption.get();
      pointer.Tap(engine::PointerScript::PixelOf(ui, caption ? caption->gameObject() : day->gameObject()));
      waitFrames_ = kSettleFrames;
      return;
    }
    if (Activity* card = VisibleCard(*game, score, ui)) {
      const engine::Vector2 from = engine::PointerScript::PixelOf(ui, card->gameObject());
      const engine::Vector2 to = engine::PointerScript::PixelOf(ui, empty->gameObject());
      pointer.Drag(from, to, random_.Range(kMinDragFrames, kMaxDragFrames + 1));
      ++drops_;
      ++tally_.right;
      return;
    }
    // None in view: a row further down, or back up once the end is reached.
    GridScroll* scroll = game->shelfScroll.get();
    if (!scroll) return;
    // Down to the last row, then up to the first, and so on.
    if (scrollDown_ && scroll->curPos() >= scroll->maxPos) scrollDown_ = false;
    if (!scrollDown_ && scroll->curPos() <= 0) scrollDown_ = true;
    engine::Button* push = scrollDown_ ? scroll->btnDn.get() : scroll->btnUp.get();
    if (push && push->gameObject()->activeInHierarchy()) {
      pointer.Tap(engine::PointerScript::PixelOf(ui, push->gameObject()));
      waitFrames_ = kSettleFrames;
    }
    // Returns even when no button could be tapped, so Done is not pressed while a planned card is
    // still on the shelf.
    return;
  }
  // Reached only when the loop found nothing left to place in any day.
  engine::Button* done = game->btnDone.get();
  if (done && done->gameObject()->activeInHierarchy()) {
    pointer.Tap(engine::PointerScript::PixelOf(ui, done->gameObject()));
    waitFrames_ = kSettleFrames;
  }
}

float ActivateStrategy::Accuracy(const MiniGame& miniGame) const {
  const auto* game = dynamic_cast<const Activate*>(&miniGame);
  if (!game) return 0;
  const std::vector<ActivityDay*> days = game->days();
  int hits = 0;
  // Three such days out of five give 0.6; no days at all give 0.
  for (const ActivityDay* day : days) hits += day->GetPercent() > 99 ? 1 : 0;
  return days.empty() ? 0.0f : static_cast<float>(hits) / static_cast<float>(days.size());
}

// Counts the drags asked of the pointer.
int ActivateStrategy::ItemCount(const MiniGame&) const { return drops_; }

}  // namespace plateful
