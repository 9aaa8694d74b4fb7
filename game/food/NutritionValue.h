#pragma once
// One nutrient of a food: its share of the food's weight and its grams in the pictured portion.
// -1 means "not given" (things that are not food have no nutrients).

#include <string>

#include "engine/io/Serializable.h"

namespace plateful {

class NutritionValue : public engine::Serializable {
 public:
  std::string name;
  float fractionOfWeight = -1;  // 0..1; the sugar game's right answer
  float contentGrams = -1;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace plateful
