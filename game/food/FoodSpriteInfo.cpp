/*
 * Names the record's fields for a visitor; the strings are the catalog's keys, so renaming one
 * orphans built catalogs.
 */
#include "game/food/FoodSpriteInfo.h"

#include "engine/io/FieldVisitor.h"

namespace plateful {

void FoodSpriteInfo::Describe(engine::FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("verticalFillPercentageLookup", verticalFillPercentageLookup);
  v.Field("maskSprite", maskSprite);
  v.Field("hasProperSprite", hasProperSprite);
}

}  // namespace plateful
