/*
 * Runs a question of the balance games from serving a food to judging the slider. InitComponents
 * ties the names in the pair table to items in the container; SetCurItem then looks up the served
 * item's pair, stores the right answer and passes both foods to SetPair, which resets the scale
 * and slider and logs the question. Slider changes tilt the scale, and EvaluateAnswer reduces the
 * slider value to a side. A replay feeds logged pairs through the same SetPair, taking the foods
 * from the record instead of the table.
 */
#include "game/minigames/scalegame/ScaleGame.h"

#include <algorithm>

#include "engine/io/Debug.h"
#include "engine/ui/Slider.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/food/FoodItemData.h"
#include "game/minigames/scalegame/Scale.h"
#include "game/minigames/scalegame/ScaleTray.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

// The table writes 0, 1 or 2 and the game works with −1, 0 or 1: {"Chips", "Potato", 0} becomes
// −1, the side on which the scale goes down.
ScaleGame::Pair::Pair(std::string a, std::string b, int balance012)
    : names{std::move(a), std::move(b)}, balance(balance012 - 1) {}

int ScaleGame::Pair::IndexOf(const FoodItem* fi) const {
  if (!fi) return -1;
  for (int i = 0; i < 2; ++i) {
    if (foodItems[static_cast<std::size_t>(i)].get() == fi) return i;
  }
  return -1;
}

FoodItem* ScaleGame::Pair::GetOther(const FoodItem* fi) const {
  const int i = IndexOf(fi);
  // With two slots the partner of slot i is 1 − i: 0 gives 1 and 1 gives 0. The result is still
  // null when the partner's item is missing.
  return i < 0 ? nullptr : foodItems[static_cast<std::size_t>(1 - i)].get();
}

bool ScaleGame::HandlesFoodItemData(const FoodItemData& fid) const {
  const std::vector<Pair> table = CreatePairs();
  return std::any_of(table.begin(), table.end(),
                     [&](const Pair& p) { return p.names[0] == fid.name() || p.names[1] == fid.name(); });
}

void ScaleGame::Rebuild() {
  Super::Rebuild();
  ArrangeItemsForEditorOverview();
}

std::string ScaleGame::GetGraphicsPath() const {
  return std::string(Paths::graphicsInterface) + std::string(graphicsFolder);
}

void ScaleGame::InitComponents() {
  scale = GetComponentInChildren<Scale>(true);
  if (Scale* s = scale.get()) {
    s->InitComponents();
  } else {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + " has no Scale");
  }
  pairs = CreatePairs();
  const FoodItemContainer* container = foodItemContainer.get();
  for (Pair& pair : pairs) {
    for (std::size_t i = 0; i < 2; ++i) {
      pair.foodItems[i] =
          container ? Utils::GetChildComponentByName<FoodItem>(container, pair.names[i], true) : nullptr;
      if (!pair.foodItems[i]) {
        engine::Debug::LogError(pair.names[i] + " saknas för " + std::string(TypeName()));
      }
    }
    // A food alone on the scale cannot be compared: it stays out of the play (the provider,
    // made next, takes the active items only).
    for (std::size_t i = 0; i < 2; ++i) {
      FoodItem* alone = pair.foodItems[i].get();
      if (!alone || pair.foodItems[1 - i]) continue;
      alone->gameObject()->SetActive(false);
      engine::Debug::LogError(std::string(TypeName()) + ": " + pair.names[i] + " has no partner on the scale (" +
                              pair.names[1 - i] + " is missing); it is left out of the play");
    }
  }
  Super::InitComponents();
  if (LumoSlider* s = slider.get()) {
    // Negative values tip the scale to the left, so the slider's lower end has to reach −1.
    if (engine::Slider* widget = s->slider.get()) widget->SetMinValue(-1);
  }
}

const ScaleGame::Pair* ScaleGame::GetPairContainingFoodItem(const FoodItem* fi) const {
  for (const Pair& pair : pairs) {
    if (pair.Contains(fi)) return &pair;
  }
  return nullptr;
}

void ScaleGame::SetCurItem(FoodItem* fi) {
  curFoodItem = fi;
  const Pair* pair = GetPairContainingFoodItem(fi);
  if (!pair) {
    engine::Debug::LogError(std::string(TypeName()) + ": no pair holds " +
                            (fi ? fi->gameObject()->name() : std::string("no item")));
    return;
  }
  // The balance follows the table's order, but the served food lies on the left. For Chips and
  // Potato with −1, serving Chips gives −1 (left down); serving Potato puts Chips on the right and
  // gives +1.
  correctAnswer = static_cast<float>(pair->IndexOf(fi) == 1 ? -pair->balance : pair->balance);
  SetPair(fi, pair->GetOther(fi));
}

void ScaleGame::SetPair(FoodItem* left, FoodItem* right) {
  Scale* s = scale.get();
  if (s) {
    for (auto [tray, item] : {std::pair{s->leftTray.get(), left}, std::pair{s->rightTray.get(), right}}) {
      if (tray) tray->Populate(item ? item->gameObject() : nullptr, 1, "");
    }
    s->SetBalance(0);
  }
  if (LumoSlider* ls = slider.get()) ls->Restore(0);
  // An absent food leaves its side of the comma empty, so "Chips," still splits into a left and a
  // right name in HandlePlaybackEvent.
  const std::string data =
      (left ? left->gameObject()->name() : std::string()) + "," + (right ? right->gameObject()->name() : std::string());
  AddLogEvent(evtSetPair, data);
  OnTaskStart(data);
}

void ScaleGame::OnSliderChange() {
  Scale* s = scale.get();
  const LumoSlider* ls = slider.get();
  if (s && ls) s->SetBalance(ls->value());
}

int ScaleGame::SideOf(float v) {
  // In single precision, so that a value of exactly ±0.33 counts as level on both sides.
  if (v < -kTipThreshold) return -1;
  if (v > kTipThreshold) return 1;
  return 0;
}

bool ScaleGame::EvaluateAnswer() {
  const LumoSlider* ls = slider.get();
  // The cast is exact, as SetCurItem stores only −1, 0 or 1. A slider at 0.5 gives side 1 and one
  // at 0.2 gives 0; a missing slider counts as level.
  return SideOf(ls ? ls->value() : 0.0f) == static_cast<int>(correctAnswer);
}

bool ScaleGame::HandlePlaybackEvent(const LogEventBase& logEvent) {
  if (const auto* screenEvent = dynamic_cast<const ScreenBase::LogEvent*>(&logEvent);
      screenEvent && screenEvent->eventName == evtSetPair) {
    const std::string& data = screenEvent->data;
    const std::size_t comma = data.find(',');
    // Without a comma the count is npos, so the whole text becomes the left name and the right one
    // stays empty.
    const std::string leftName = data.substr(0, comma);
    const std::string rightName = comma == std::string::npos ? std::string() : data.substr(comma + 1);
    ReplayQuestionShown();
    SetPair(GetFoodItem(leftName), GetFoodItem(rightName));
    Heart::SetNeutral();
    SpeechBubble::Hide();
    return true;
  }
  if (const auto* answer = dynamic_cast<const AnswerEvent*>(&logEvent)) {
    if (Scale* s = scale.get()) s->HandlePlaybackEvent(*answer);
    if (LumoSlider* ls = slider.get()) ls->SetValue(answer->submittedAnswer);
    ReplayAnswered(*answer);
    return true;
  }
  return Super::HandlePlaybackEvent(logEvent);
}

void ScaleGame::PreparePlayback() {
  Super::PreparePlayback();
  if (Scale* s = scale.get()) s->PreparePlayback();
}

}  // namespace plateful
