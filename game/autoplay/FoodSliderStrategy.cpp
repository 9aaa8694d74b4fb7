/*
 * Each call of Act makes at most one pointer gesture: a tap on the next button, or a drag of the
 * slider's handle. An answer is first chosen as a slider value, by RightValue or WrongValue, and
 * PixelForValue then turns it into the pixel where the drag ends. Both gestures share restFrames_
 * as their count of frames waited, while misses_ remembers the wrong answers by item name.
 */
#include "game/autoplay/FoodSliderStrategy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/PointerScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiSystem.h"
#include "game/minigames/FoodSliderGame.h"
#include "game/minigames/contentfraction/ContentFractionGame.h"
#include "game/minigames/scalegame/ScaleGame.h"

namespace plateful {
namespace {

// Wrong answers keep at least this far from every right one, in slider units.
constexpr float kWrongMargin = 0.05f;
constexpr int kWrongAttempts = 60;

// Other slider games take a value as right when it is less than 0.05 from the answer: for 0.4,
// 0.44 is right and 0.46 is not.
bool IsRight(const FoodSliderGame& game, float v) {
  if (dynamic_cast<const ContentFractionGame*>(&game))
    return ContentFractionGame::IsRightEstimate(game.correctAnswer, v);
  // correctAnswer is compared as a whole side number here, while RightValue hands out the same
  // number as a slider value.
  if (dynamic_cast<const ScaleGame*>(&game)) return ScaleGame::SideOf(v) == static_cast<int>(game.correctAnswer);
  return std::abs(v - game.correctAnswer) < kWrongMargin;
}

}  // namespace

float FoodSliderStrategy::RightValue(const FoodSliderGame& game) { return game.correctAnswer; }

std::optional<float> FoodSliderStrategy::WrongValue(const FoodSliderGame& game) {
  const engine::Slider* widget = game.slider.get() ? game.slider->slider.get() : nullptr;
  if (!widget) return std::nullopt;
  const float lo = widget->minValue(), hi = widget->maxValue();
  for (int attempt = 0; attempt < kWrongAttempts; ++attempt) {
    const float v = random_.Range(lo, hi);
    // Both neighbours must be wrong too. With a plain answer of 0.5, a draw of 0.58 is refused
    // because 0.53 is right, and 0.62 passes because 0.57 is wrong.
    if (!IsRight(game, v) && !IsRight(game, v - kWrongMargin) && !IsRight(game, v + kWrongMargin)) return v;
  }
  // Also reached when all 60 draws miss a narrow wrong stretch; Act then gives the right answer.
  return std::nullopt;
}

engine::Vector2 FoodSliderStrategy::PixelForValue(const engine::Slider& slider, float value, engine::UiSystem& ui) {
  // The handle's anchors sit at the value within the slide area, which is the track the pointer
  // is measured on.
  const engine::GameObject* handle = slider.handleRect.get();
  const engine::GameObject* area = handle ? handle->parent() : nullptr;
  const engine::GameObject* track = area ? area : slider.gameObject();
  const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(track);
  const engine::CanvasSpace space = canvas ? canvas->space() : engine::CanvasSpace{1, ui.outputSize().y};
  const engine::Rect box = engine::UiGeometry::PixelBounds(track->transform(), space);
  const float range = slider.maxValue() - slider.minValue();
  // A slider whose ends are equal would divide by zero, so it maps to its start. On a range of 0
  // to 10, value 2.5 gives t = 0.25: pixel 200 on a track from 100 to 500, or 400 when reversed.
  float t = range == 0 ? 0 : (value - slider.minValue()) / range;
  t = std::clamp(t, 0.0f, 1.0f);
  if (slider.isReversed()) t = 1 - t;
  const engine::Vector2 centre = box.center();
  // Window pixels grow downwards: a slider from bottom to top starts at the box's lower edge.
  if (slider.isHorizontal()) return {box.x + box.width * t, centre.y};
  return {centre.x, box.y + box.height * (1 - t)};
}

bool FoodSliderStrategy::Reaches(const engine::GameObject& slider, engine::Vector2 pixel, engine::UiSystem& ui) {
  const engine::UiHit hit = engine::UiHitTest::Raycast(ui.scene(), pixel);
  return hit && hit.object->IsChildOf(&slider);
}

void FoodSliderStrategy::Act(MiniGame& miniGame, engine::PointerScript& pointer, engine::UiSystem& ui) {
  auto* game = dynamic_cast<FoodSliderGame*>(&miniGame);
  if (!game || !game->provider) return;
  LumoSlider* lumo = game->slider.get();
  engine::Slider* widget = lumo ? lumo->slider.get() : nullptr;
  if (!widget) return;

  if (engine::Button* next = game->btnNext.get(); next && next->gameObject()->activeInHierarchy()) {
    if (++restFrames_ < kRestFrames) return;
    restFrames_ = 0;
    pointer.Tap(engine::PointerScript::PixelOf(ui, next->gameObject()));
    return;
  }
  FoodItem* item = game->curFoodItem.get();
  if (!item || !widget->interactable()) {
    // The wait starts afresh once the slider can be moved again.
    restFrames_ = 0;  // the pause after an answer
    return;
  }
  if (++restFrames_ < kRestFrames) return;
  engine::GameObject* handle = widget->handleRect.get();
  if (!handle) return;
  const engine::Vector2 from = engine::PointerScript::PixelOf(ui, handle);
  // restFrames_ is kept, so the drag starts on the first call that finds the handle uncovered.
  if (!Reaches(*widget->gameObject(), from, ui)) return;  // covered for now
  restFrames_ = 0;

  int& missed = misses_[item->gameObject()->name()];
  std::optional<float> target;
  // The miss limit is tested first, so no number is drawn once it is reached. With accuracy 0.8,
  // draws of 0.8 and above ask for a wrong value.
  if (missed < kMissesBeforeRight && random_.Value() >= options_.accuracy) target = WrongValue(*game);
  if (target) {
    ++tally_.wrong;
    ++missed;
  } else {
    target = RightValue(*game);
    ++tally_.right;
  }
  pointer.Drag(from, PixelForValue(*widget, *target, ui), random_.Range(kMinDragFrames, kMaxDragFrames + 1));
}

float FoodSliderStrategy::Accuracy(const MiniGame& game) const {
  const auto* slider = dynamic_cast<const FoodSliderGame*>(&game);
  return slider && slider->provider ? slider->provider->accurracy() : 0.0f;
}

int FoodSliderStrategy::ItemCount(const MiniGame& game) const {
  const auto* slider = dynamic_cast<const FoodSliderGame*>(&game);
  return slider && slider->provider ? slider->provider->itemCnt() : 0;
}

}  // namespace plateful
