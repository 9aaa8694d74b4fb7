#pragma once
// One timed unit of a screen's work (a question, an item, a chapter), logged when it is done.
// Times are wall-clock milliseconds; interactionStartTime stays 0 when the child never acted.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/Serializable.h"

namespace plateful {

class Task final : public engine::Serializable {
 public:
  int64_t startTime = 0;
  int64_t interactionStartTime = 0;
  int64_t endTime = 0;
  std::optional<std::string> resultData;  // no value until the task is done
  std::string name;
  bool successful = false;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace plateful
