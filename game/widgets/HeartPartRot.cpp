/*
 * Turns a part by stepping curVal towards the current entry of targetVals and mapping it to an
 * angle in SetVal. Begin replaces the list and Update works through it, one entry a frame at most.
 */
#include "game/widgets/HeartPartRot.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace plateful {

HeartPartRot* HeartPartRot::Setup(float minAngle, float maxAngle, float valuesPerSecond) {
  minAng = minAngle;
  maxAng = maxAngle;
  speed = valuesPerSecond;
  return this;
}

void HeartPartRot::SetVal(float val) {
  const float sign = invertAng ? -1.0f : 1.0f;
  // With -90 to 90, a value of 0.75 gives -90 + 180 * 0.75 = 45 degrees, or -45 when inverted. The
  // value is not clamped.
  transform().SetLocalRotation(sign * (minAng + (maxAng - minAng) * val));
  curVal = val;
}

void HeartPartRot::Begin(std::vector<float> targets, bool repeat) {
  targetVals = std::move(targets);
  oscillate = repeat;
  curTarget = targetVals.empty() ? -1 : 0;
}

void HeartPartRot::Begin(float targetVal) { Begin(std::vector<float>{targetVal}, false); }

void HeartPartRot::Update() {
  Super::Update();
  if (curTarget < 0 || targetVals.empty()) return;
  const int32_t count = static_cast<int32_t>(targetVals.size());
  const float target = targetVals[static_cast<std::size_t>(curTarget % count)];
  if (curVal != target) {
    const float step = speed * scene()->deltaTime();
    // Clamped to land exactly on the target, which the equality test below needs to move on.
    SetVal(curVal < target ? std::min(curVal + step, target) : std::max(curVal - step, target));
  }
  if (curVal == target) {
    if (curTarget < count - 1) {
      ++curTarget;
    } else {
      curTarget = oscillate ? 0 : -1;
    }
  }
}

}  // namespace plateful
