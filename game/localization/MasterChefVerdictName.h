#pragma once
// The display name of a master chef verdict ("None", "Ok", "Low", "High").

#include <string>

#include "engine/io/FieldVisitor.h"
#include "engine/io/Serializable.h"

namespace plateful {

class MasterChefVerdictName final : public engine::Serializable {
 public:
  std::string id;
  std::string name;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace plateful
