#pragma once
// ScaleGame: the base of the two balance games. Each question is a pair of foods from the game's
// fixed table: the served food sits on the left tray, its partner on the right, and the child
// tips the scale with the slider (−1 to 1) toward the food with more of the nutrient, or keeps
// it level when both have about the same. The items stay in the container; the trays show copies.
//
// Both games share one folder of screen pictures, Graphics/Interface/ScaleGame.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/minigames/FoodSliderGame.h"

namespace plateful {

class NutritionValue;
class Scale;

class ScaleGame : public FoodSliderGame {
  PLATEFUL_COMPONENT(ScaleGame, FoodSliderGame)

  // One question of the table: the left and the right food, and which has more.
  struct Pair {
    Pair(std::string a, std::string b, int balance012);
    std::array<std::string, 2> names;
    // The items of the two foods in the container; empty when missing.
    std::array<engine::Ref<FoodItem>, 2> foodItems;
    // −1: the first food has more; 0: about equal; +1: the second has more.
    int balance = 0;

    // 0 or 1 for the slot holding `fi`, −1 for none.
    int IndexOf(const FoodItem* fi) const;
    bool Contains(const FoodItem* fi) const { return IndexOf(fi) >= 0; }
    // The item in the other slot; null when `fi` is not in the pair.
    FoodItem* GetOther(const FoodItem* fi) const;
  };

  static constexpr std::string_view evtSetPair = "setPair";
  static constexpr std::string_view graphicsFolder = "ScaleGame";
  // Slider values beyond these count as tipped to that side.
  static constexpr float kTipThreshold = 0.33f;

  engine::Ref<Scale> scale;
  std::vector<Pair> pairs;

  // The game's pair table, in order.
  virtual std::vector<Pair> CreatePairs() const = 0;
  // The nutrient the game compares.
  virtual const NutritionValue* GetNutritionValue(const FoodItem& fi) const = 0;

  // The food is named in the table (its own list of games is not asked).
  bool HandlesFoodItemData(const FoodItemData& fid) const override;
  // Template building: the food game's, then the items laid out for the overview.
  void Rebuild() override;
  // Graphics/Interface/ScaleGame for both games.
  std::string GetGraphicsPath() const override;
  // The served item stays in the container: nothing to restore.
  void RestoreCurFoodItem() override {}
  engine::GameObject* GetDisplayTransform() override { return nullptr; }
  // The served item and its partner on the scale, the right answer from the pair's balance
  // (negated when the item is the pair's second food, since the served food sits on the left).
  void SetCurItem(FoodItem* fi) override;
  // The scale and the table (a food without an item is reported, and a food whose partner has
  // none is left out of the play), then the slider game's parts; the slider runs −1 to 1.
  void InitComponents() override;
  // The scale follows the slider.
  void OnSliderChange() override;
  // The slider's side (beyond ±0.33, else level) equals the right answer.
  bool EvaluateAnswer() override;
  // "setPair" puts its two foods on the scale; an "answer" tilts the scale and sets the slider;
  // the rest goes to the slider game's handling.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  // Before a replay: the slider game's, then the trays empty and the scale level.
  void PreparePlayback() override;

  // The side of a slider value: −1, 0 or +1.
  static int SideOf(float v);

  void VisitRefs(engine::RefVisitor& v) {
    v(scale);
    for (Pair& p : pairs) {
      v(p.foodItems[0]);
      v(p.foodItems[1]);
    }
  }

 private:
  // The first pair in table order holding `fi`; null for none.
  const Pair* GetPairContainingFoodItem(const FoodItem* fi) const;
  // `left` on the left tray and `right` on the right (either may be null), the scale level, the
  // slider centred, "setPair" logged and a task started.
  void SetPair(FoodItem* left, FoodItem* right);
};

}  // namespace plateful
