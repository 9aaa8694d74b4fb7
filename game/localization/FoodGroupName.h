#pragma once
// The display name of a food group (its member name, such as "Carbs").

#include <string>

#include "engine/io/FieldVisitor.h"
#include "engine/io/Serializable.h"

namespace plateful {

class FoodGroupName final : public engine::Serializable {
 public:
  std::string id;
  std::string name;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace plateful
