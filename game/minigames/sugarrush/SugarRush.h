#pragma once
// SugarRush: the content fraction game about sugar — how much of each food's weight is sugar.

#include "game/minigames/contentfraction/ContentFractionGame.h"

namespace plateful {

class SugarRush : public ContentFractionGame {
  PLATEFUL_COMPONENT(SugarRush, ContentFractionGame)

  // The food's sugar.
  const NutritionValue* GetNutritionValue(const FoodItem& fi) const override;
};

}  // namespace plateful
