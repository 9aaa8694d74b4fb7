#pragma once
// A part of the heart mascot that turns in the picture plane (an arm, an eyebrow): a value from
// 0 to 1 maps to an angle between minAng and maxAng, and the value moves at `speed` through a
// list of targets, coming to rest after the last or starting the list again. The mascot's
// template and its animations drive it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace plateful {

class HeartPartRot : public engine::Component {
  PLATEFUL_COMPONENT(HeartPartRot, engine::Component)

  float minAng = -90;
  float maxAng = 90;
  // Values per second.
  float speed = 1;
  bool invertAng = false;
  float curVal = 0;
  std::vector<float> targetVals;
  // The target being approached; -1 at rest.
  int32_t curTarget = -1;
  bool oscillate = false;

  HeartPartRot* Setup(float minAngle, float maxAngle, float valuesPerSecond);
  // Turns the part to the angle of `val` at once.
  void SetVal(float val);
  // Moves through `targets` from the first, again and again when `repeat`.
  void Begin(std::vector<float> targets, bool repeat);
  void Begin(float targetVal);

 protected:
  // Every frame while a target is set: moves the value towards it.
  void Update() override;
};

}  // namespace plateful
