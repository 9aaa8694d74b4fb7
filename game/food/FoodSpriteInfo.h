#pragma once
// The pictures of one food in one art set, as the food item template stores them: the picture,
// the mask made from it and the fill lookup of the sugar game. Pictures are kept as resource
// paths without extension ("Graphics/FoodItems/AltA/Banana"), so the record serialises and the
// resource loader makes the sprites.

#include <string>
#include <vector>

#include "engine/io/Serializable.h"

namespace plateful {

class FoodSpriteInfo : public engine::Serializable {
 public:
  static constexpr std::size_t kLookupSize = 101;

  // The food's picture, or the template's default picture when the food has none.
  std::string sprite;
  // Entry p (0..100): height from the picture's bottom, as a fraction of its height, below which
  // p per cent of its visible pixels lie.
  std::vector<float> verticalFillPercentageLookup = std::vector<float>(kLookupSize, 0.0f);
  // The mask made from the picture; empty when there is none.
  std::string maskSprite;
  // True when the food's own picture was found.
  bool hasProperSprite = false;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace plateful
