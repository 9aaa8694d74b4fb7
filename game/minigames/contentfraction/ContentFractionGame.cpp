/*
 * Turns a slider value into the heights of two masked fillers and judges it against a nutrient's
 * share of the food's weight. SetCurItem prepares a question: it applies the mask, stores the
 * right answer and puts the slider back. Slider changes then run through SetAmount to
 * SetFillAmount, while EvaluateAnswer reads the slider itself. A replay takes the same path,
 * driven by logged events. FindParts has to run first, because the other methods use the
 * references it caches.
 */
#include "game/minigames/contentfraction/ContentFractionGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/food/NutritionValue.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

void ContentFractionGame::Start() {
  Super::Start();
  ShowTextPercent(false);
}

void ContentFractionGame::FindParts() {
  // Emptied first because both InitComponents and Rebuild come here; otherwise a second search
  // would add the same fillers again.
  overlay = nullptr;
  fillers.clear();
  if (engine::GameObject* display = foodDisplay.get()) {
    if (engine::GameObject* o = display->FindDescendant(overlayName, true)) {
      overlay = o->GetComponent<engine::Image>();
    }
  }
  if (engine::Image* image = overlay.get()) {
    for (engine::RawImage* filler : image->GetComponentsInChildren<engine::RawImage>(true)) {
      fillers.emplace_back(filler);
    }
  } else {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": no " + std::string(overlayName) +
                            " below the food display");
  }
  // Reported but not fatal: SetAmount checks the count before it uses either filler.
  if (fillers.size() < 2) {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + ": the overlay has " +
                            std::to_string(fillers.size()) + " fillers, two are needed");
  }
  textPercent = Utils::GetChildComponentByName<engine::Text>(this, textPercentName, true);
  if (!textPercent) {
    engine::Debug::LogError(std::string(TypeName()) + " " + name() + " has no " + std::string(textPercentName));
  }
}

void ContentFractionGame::InitComponents() {
  Super::InitComponents();
  if (LumoSlider* s = slider.get()) s->InitComponents(this, 0, 0, 1);
  FindParts();
  fillerMinY = -100;
  fillerMaxY = 0;
}

void ContentFractionGame::ShowTextPercent(bool show) {
  if (engine::Text* text = textPercent.get()) text->gameObject()->SetActive(show);
}

const NutritionValue* ContentFractionGame::GetNutritionValue(const FoodItem&) const { return nullptr; }

void ContentFractionGame::SetCurItem(FoodItem* fi) {
  Super::SetCurItem(fi);
  // SetAmount at the end switches the text on again, so it stays hidden only when there is no
  // item.
  ShowTextPercent(false);
  if (!fi) return;
  fi->gameObject()->SetAsFirstSibling();  // beneath the overlay
  if (engine::Image* image = overlay.get()) {
    const std::string& mask = fi->spriteInfo.maskSprite;
    const auto sprite = mask.empty() ? nullptr : engine::Resources::LoadSprite(mask);
    image->sprite = sprite ? *sprite : engine::Sprite{};
    // Without a mask the fillers would cover the whole display: none are shown rather than that.
    if (!sprite) {
      engine::Debug::LogError(std::string(TypeName()) + ": no mask for " + fi->gameObject()->name() + " ('" + mask +
                              "'); its fillers are hidden");
    }
    for (const engine::Ref<engine::RawImage>& filler : fillers) {
      if (engine::RawImage* f = filler.get()) f->gameObject()->SetActive(sprite != nullptr);
    }
  }
  const NutritionValue* nutrient = GetNutritionValue(*fi);
  // With no nutrient the right answer is 0, and any estimate below 0.1 is then judged right.
  correctAnswer = nutrient ? nutrient->fractionOfWeight : 0.0f;
  if (LumoSlider* s = slider.get()) s->Restore(0);
  // Called explicitly, so the fillers and the text are reset whether or not Restore reports a
  // change to the game.
  SetAmount(0);
}

void ContentFractionGame::OnSliderChange() {
  if (LumoSlider* s = slider.get()) SetAmount(s->value());
}

void ContentFractionGame::SetAmount(float amount) {
  // An amount of 0.3 asks for 0.6 of the first filler and −0.4 of the second, which is clamped to
  // 0; 0.75 asks for 1.5, clamped to 1, and 0.5.
  if (!fillers.empty()) SetFillAmount(fillers[0].get(), 2 * amount);
  if (fillers.size() > 1) SetFillAmount(fillers[1].get(), 2 * amount - 1);
  if (engine::Text* text = textPercent.get()) {
    // The percentage is truncated, so 0.666 reads 66%.
    text->SetText(std::to_string(static_cast<int>(amount * 100.0f)) + "%");
    text->gameObject()->SetActive(true);
  }
}

void ContentFractionGame::SetFillAmount(engine::RawImage* filler, float amount) {
  if (!filler) return;
  // Clamping comes before the cast, as converting a negative float to an unsigned type is
  // undefined. The index runs from 0 to 100, so a full lookup has 101 entries; a missing entry
  // counts as no fill.
  const float p = std::clamp(amount * 100.0f, 0.0f, 100.0f);
  const auto i = static_cast<std::size_t>(p);
  const FoodItem* fi = curFoodItem.get();
  const std::vector<float>* lookup = fi ? &fi->spriteInfo.verticalFillPercentageLookup : nullptr;
  const float f = lookup && i < lookup->size() ? (*lookup)[i] : 0.0f;
  engine::RectTransform& t = filler->gameObject()->transform();
  const engine::Vector3 at = t.localPosition();
  // Only the height changes. With the limits −100 and 0, a lookup value of 0.25 puts the filler at
  // −75.
  t.SetLocalPosition({at.x, fillerMinY + (fillerMaxY - fillerMinY) * f, at.z});
}

bool ContentFractionGame::IsRightEstimate(float c, float v) {
  // The first two cases in double precision on the single-precision values, as the rule's
  // thresholds are decimal.
  if (static_cast<double>(c) < 0.05) return static_cast<double>(v) < 0.1;
  // The same rule with the roles swapped: an answer of 0.04 is right for a share of 0.09 and wrong
  // for 0.12.
  if (static_cast<double>(v) < 0.05) return static_cast<double>(c) < 0.1;
  // Strictly within a tenth, on both sides alike: in single precision |0.4 − 0.3| comes out a
  // hair below 0.1 while |0.2 − 0.3| comes out above it, so the margin takes off far less than
  // a pixel of the slider to keep the two answers equally wrong.
  constexpr double kMargin = 1e-6;
  return std::abs(static_cast<double>(v) - static_cast<double>(c)) < 0.1 - kMargin;
}

bool ContentFractionGame::EvaluateAnswer() {
  const LumoSlider* s = slider.get();
  // A missing slider counts as an answer of 0.
  return IsRightEstimate(correctAnswer, s ? s->value() : 0.0f);
}

bool ContentFractionGame::HandlePlaybackEvent(const LogEventBase& logEvent) {
  if (const auto* screenEvent = dynamic_cast<const ScreenBase::LogEvent*>(&logEvent);
      screenEvent && screenEvent->eventName == evtSetCurItem) {
    FoodItem* fi = GetFoodItem(screenEvent->data);
    // An item asked about twice in a row is still in the display, not in the container.
    FoodItem* shown = curFoodItem.get();
    if (!fi && shown && shown->gameObject()->name() == screenEvent->data) fi = shown;
    if (fi) {
      ReplayQuestionShown();
      SetCurItem(fi);
      Heart::SetNeutral();
      SpeechBubble::Hide();
    }
    // The event counts as handled even if no item of that name was found; the current question
    // then stays.
    return true;
  }
  if (const auto* answer = dynamic_cast<const AnswerEvent*>(&logEvent)) {
    // While the slider is on, so that the fillers follow.
    if (LumoSlider* s = slider.get()) s->SetValue(answer->submittedAnswer);
    ReplayAnswered(*answer);
    return true;
  }
  return Super::HandlePlaybackEvent(logEvent);
}

void ContentFractionGame::PreparePlayback() {
  Super::PreparePlayback();
  // SetAmount also switches the text on, so hiding it has to come second.
  SetAmount(0);
  ShowTextPercent(false);
}

void ContentFractionGame::Rebuild() {
  Super::Rebuild();
  // Needed before SetCurItem below, which puts the mask on the overlay found here.
  FindParts();
  if (FoodItem* shown = curFoodItem.get()) {
    // The reference is dropped before the object is destroyed, so SetCurItem does not meet the old
    // item. The shown item sits in the display, outside the container searched next.
    curFoodItem = nullptr;
    DestroyImmediate(shown->gameObject());
  }
  FoodItemContainer* container = foodItemContainer.get();
  FoodItem* first = container ? container->gameObject()->GetComponentInChildren<FoodItem>(true) : nullptr;
  SetCurItem(first);
  ShowTextPercent(true);
  ArrangeItemsForEditorOverview();
}

}  // namespace plateful
