#include "game/minigames/fatbuster/FatBuster.h"

namespace plateful {

std::vector<ScaleGame::Pair> FatBuster::CreatePairs() const {
  // First food, second food, which has more: 0 the first, 1 about equal, 2 the second.
  return {
      {"Fish", "Mango", 0},
      {"Apple", "Nuts", 2},
      {"Fries", "Pancake", 0},
      {"Boiled_Egg", "Roast_Lamb", 1},
      {"Beet", "Milk", 2},
      {"Mayo", "White_Bread", 0},
      {"Churros", "Banana", 0},
      {"Butter", "Burger", 0},
      {"Potato", "Chicken_Nuggets", 2},
      {"Pumpkin", "Chips", 2},
  };
}

const NutritionValue* FatBuster::GetNutritionValue(const FoodItem& fi) const {
  return fi.data ? &fi.data->fat : nullptr;
}

}  // namespace plateful
