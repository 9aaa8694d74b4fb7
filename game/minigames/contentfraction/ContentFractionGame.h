#pragma once
// ContentFractionGame: the child estimates which share of a food's weight is one nutrient. The
// food is shown large under the display; as the slider goes from 0 to 1 two fillers rise inside
// the food's outline (the overlay masks them with the food's mask) and "TextPercent" shows the
// chosen share. The first filler rises over the first half of the range, the second over the
// second half; through the food's fill lookup the filled part grows with the picture's area.
//
// The general form asks about no nutrient; SugarRush asks about sugar.

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/FoodSliderGame.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace plateful {

class NutritionValue;

class ContentFractionGame : public FoodSliderGame {
  PLATEFUL_COMPONENT(ContentFractionGame, FoodSliderGame)

  static constexpr std::string_view overlayName = "Overlay";
  static constexpr std::string_view textPercentName = "TextPercent";

  // The raw images below the overlay, in order; the first two are used.
  std::vector<engine::Ref<engine::RawImage>> fillers;
  // A filler's local height at no fill and at full fill.
  float fillerMinY = -100;
  float fillerMaxY = 0;
  // Where the current food is shown (set by the template).
  engine::Ref<engine::GameObject> foodDisplay;
  // The image named "Overlay" below the display: the current food's mask, the fillers' parent.
  engine::Ref<engine::Image> overlay;
  engine::Ref<engine::Text> textPercent;

  // Shows a share in 0..1: both fillers and the per-cent text.
  void SetAmount(float amount);
  // The nutrient the game asks about; null here (the right answer is then 0).
  virtual const NutritionValue* GetNutritionValue(const FoodItem& fi) const;

  engine::GameObject* GetDisplayTransform() override { return foodDisplay.get(); }
  // The slider game's form, then the item beneath the overlay, the overlay showing its mask, the
  // right answer from its nutrient, the slider back at 0 and the share 0 shown.
  void SetCurItem(FoodItem* fi) override;
  // Template building: the food game's, then the first item shown in the display, the per-cent
  // text shown, the items laid out for the overview.
  void Rebuild() override;
  // The slider game's parts, the slider again with this game as listener, the overlay, the
  // fillers and the per-cent text.
  void InitComponents() override;
  // The slider's value shown.
  void OnSliderChange() override;
  // Within a tenth of the right share; near zero, both below a tenth (see the .cpp).
  bool EvaluateAnswer() override;
  // "setCurItem" shows its item; an "answer" sets the slider to the answer; the rest goes to the
  // slider game's handling.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  // Before a replay: the slider game's, then the fillers empty and the per-cent text hidden.
  void PreparePlayback() override;

  // The judgement on its own, for a right share `c` and an answer `v`.
  static bool IsRightEstimate(float c, float v);

  void VisitRefs(engine::RefVisitor& v) {
    v(fillers);
    v(foodDisplay);
    v(overlay);
    v(textPercent);
  }

 protected:
  // Start step: the slider game's start, then the per-cent text hidden.
  void Start() override;

 private:
  // Moves one filler to the height of its lookup entry for `amount` (0..1, clamped).
  void SetFillAmount(engine::RawImage* filler, float amount);
  // The overlay, fillers and per-cent text, switched-off ones too: the template's screen lies in
  // the switched-off store, and a replay hides the text (and a maskless food the fillers) before
  // the screen starts.
  void FindParts();
  void ShowTextPercent(bool show);
};

}  // namespace plateful
