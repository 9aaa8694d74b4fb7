#include "game/minigames/saltseeker/SaltSeeker.h"

namespace plateful {

std::vector<ScaleGame::Pair> SaltSeeker::CreatePairs() const {
  // First food, second food, which has more: 0 the first, 1 about equal, 2 the second.
  return {
      {"Chips", "Potato", 0},           {"Boiled_Egg", "Fries", 2},    {"Pickles", "Fish", 0},
      {"Falukorv", "Ketchup", 1},       {"Cheese", "Cheese_Balls", 2}, {"White_Bread", "Chicken_Nuggets", 2},
      {"Chicken_Sausage", "Butter", 1},
  };
}

const NutritionValue* SaltSeeker::GetNutritionValue(const FoodItem& fi) const {
  return fi.data ? &fi.data->salt : nullptr;
}

}  // namespace plateful
