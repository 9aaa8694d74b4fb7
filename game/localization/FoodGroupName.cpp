/*
 * Hands the id and the display name to a visitor.
 */
#include "game/localization/FoodGroupName.h"

namespace plateful {

void FoodGroupName::Describe(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("name", name);
}

}  // namespace plateful
