/*
 * Hands the nutrient's three fields to a visitor, each under its member's name.
 */
#include "game/food/NutritionValue.h"

#include "engine/io/FieldVisitor.h"

namespace plateful {

void NutritionValue::Describe(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("fractionOfWeight", fractionOfWeight);
  v.Field("contentGrams", contentGrams);
}

}  // namespace plateful
