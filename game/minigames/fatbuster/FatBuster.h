#pragma once
// FatBuster: the balance game about fat.

#include "game/minigames/scalegame/ScaleGame.h"

namespace plateful {

class FatBuster : public ScaleGame {
  PLATEFUL_COMPONENT(FatBuster, ScaleGame)

  std::vector<Pair> CreatePairs() const override;
  // The food's fat.
  const NutritionValue* GetNutritionValue(const FoodItem& fi) const override;
};

}  // namespace plateful
