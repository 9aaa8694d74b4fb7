#pragma once
// SaltSeeker: the balance game about salt.

#include "game/minigames/scalegame/ScaleGame.h"

namespace plateful {

class SaltSeeker : public ScaleGame {
  PLATEFUL_COMPONENT(SaltSeeker, ScaleGame)

  std::vector<Pair> CreatePairs() const override;
  // The food's salt.
  const NutritionValue* GetNutritionValue(const FoodItem& fi) const override;
};

}  // namespace plateful
