/*
 * Points the content fraction game at a food's sugar value, or at null for a food without data.
 */
#include "game/minigames/sugarrush/SugarRush.h"

namespace plateful {

const NutritionValue* SugarRush::GetNutritionValue(const FoodItem& fi) const {
  return fi.data ? &fi.data->sugar : nullptr;
}

}  // namespace plateful
