#pragma once
// Makes its object beat like a heart: the uniform scale moves through the phases of a beat
// (shrink a little, swell, settle), then rests, again and again.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace plateful {

class Pacemaker : public engine::Component {
  PLATEFUL_COMPONENT(Pacemaker, engine::Component)

  struct Phase {
    // The scale to reach, at `speed` scale units per second.
    float tgtScale = 1;
    float speed = 1;
  };

  std::vector<Phase> phases;
  // Factor on every phase's speed, and divisor of the rest.
  float mainSpeed = 1;
  // Seconds of rest after a beat, before the factor: the rest lasts restTime / (mainSpeed * 3).
  float restTime = 0.5f;
  float restUntilTime = 0;
  float curScale = 1;
  int32_t phaseItr = 0;

 protected:
  // Start step: the beat's phases, whatever the template held.
  void Start() override;
  // Every frame outside a rest: moves the scale through the phases.
  void Update() override;
};

}  // namespace plateful
