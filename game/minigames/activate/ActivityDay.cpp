/*
 * Scores, scales and labels one day of the plan. No score is stored: each query adds up the cards
 * found below the day at that moment, so moving a card in the hierarchy is enough to change it.
 * Selection sets only a target scale; Update then closes the gap frame by frame and has the
 * surrounding group laid out again after each step, unless SetTargetScaleNow jumps there at once.
 */
#include "game/minigames/activate/ActivityDay.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/Colors.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/minigames/activate/Activate.h"
#include "game/minigames/activate/Activity.h"
#include "game/minigames/activate/ActivitySlot.h"

namespace plateful {

std::vector<Activity*> ActivityDay::activities() const { return GetComponentsInChildren<Activity>(true); }

int ActivityDay::PercentOfScore(int totalScore) {
  // A score of 80 gives 66 and 119 gives 99: truncation keeps a day that falls just short from
  // counting as hit.
  return static_cast<int>(static_cast<float>(totalScore * 100) / static_cast<float>(kDailyNeedScore));
}

int ActivityDay::GetPercent() const {
  int total = 0;
  for (const Activity* card : activities()) total += card->score;
  return PercentOfScore(total);
}

void ActivityDay::SetSelected(bool s) {
  for (Activity* card : activities()) card->SetEnabled(s);
  targetScale = s ? 1 : kUnselectedScale;
  selected = s;
}

void ActivityDay::SetTargetScaleNow() {
  transform().SetLocalScale({targetScale, targetScale, targetScale});
  LayOut();
}

void ActivityDay::SetDone() {
  targetScale = 1;
  for (Activity* card : activities()) card->SetEnabled(false);
  ShowResultText(GetPercent());
  done = true;
}

engine::Text* ActivityDay::resultText() const {
  return Utils::GetChildComponentByName<engine::Text>(this, "ResultText", true);
}

void ActivityDay::ShowResultText(int percent) {
  engine::Text* text = resultText();
  if (!text) return;
  text->SetText(Language::Format(GameControl::language().activatePercentOfDailyNeedFmt, percent));
  text->SetColor(percent < 100 ? Colors::redText() : Colors::greenText());
}

void ActivityDay::HideResult() {
  if (engine::Text* text = resultText()) text->SetText("");
}

void ActivityDay::InitComponents(int id) {
  caption = Utils::GetChildComponentByName<engine::Text>(this, "Caption", true);
  const auto& captions = GameControl::language().activityDayCaptions;
  // Ids count from 1. One outside the caption list leaves the text as it was, but the object is
  // still named and its slots are set up.
  if (engine::Text* text = caption.get(); text && id >= 1 && static_cast<std::size_t>(id) <= captions.size()) {
    text->SetText(captions[static_cast<std::size_t>(id - 1)]);
  }
  // Must come before the slots are set up, since they build their own names from this one, as in
  // Day1Slot1.
  gameObject()->SetName("Day" + std::to_string(id));
  int slotId = 0;
  for (ActivitySlot* slot : GetComponentsInChildren<ActivitySlot>(true)) slot->InitComponents(++slotId);
}

void ActivityDay::OnPointerClick(engine::PointerEventData&) {
  if (done) return;
  if (Activate* game = activate()) game->SetCurDay(this, true);
}

Activate* ActivityDay::activate() {
  // Looked up on first use and kept; while none is found, each call searches again.
  if (!_activate.get()) _activate = GetComponentInParent<Activate>(true);
  return _activate.get();
}

void ActivityDay::LayOut() {
  // The group the day is in: the game's days, or their copy in the result panel.
  Activate::LayOutAgain(gameObject()->parent());
}

void ActivityDay::Update() {
  Super::Update();
  const float scale = transform().localScale().x;
  if (scale == targetScale) return;
  const engine::Scene* s = scene();
  const float step = kScaleSpeed * (s ? s->deltaTime() : 0);
  // At a frame time of 0.02 s a step is 0.06, so growing from 0.5 to 1 takes nine frames, the last
  // cut from 1.04 to 1. Landing exactly on the target lets the equality test above end the
  // movement.
  const float next = scale < targetScale ? std::min(scale + step, targetScale) : std::max(scale - step, targetScale);
  transform().SetLocalScale({next, next, next});
  LayOut();
}

}  // namespace plateful
