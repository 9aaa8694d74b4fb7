/*
 * Moves one uniform scale toward the current phase's target frame by frame; reaching the last
 * target returns phaseItr to 0 and sets the time until which Update leaves the object alone.
 */
#include "game/widgets/Pacemaker.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace plateful {

void Pacemaker::Start() {
  Super::Start();
  phases = {{0.95f, 0.8f}, {1.1f, 0.5f}, {1.0f, 0.5f}};
}

void Pacemaker::Update() {
  Super::Update();
  const float now = static_cast<float>(scene()->time());
  if (phases.empty() || now < restUntilTime) return;
  const int32_t count = static_cast<int32_t>(phases.size());
  const Phase& phase = phases[static_cast<std::size_t>(phaseItr % count)];
  const float step = phase.speed * mainSpeed * scene()->deltaTime();
  curScale =
      curScale < phase.tgtScale ? std::min(curScale + step, phase.tgtScale) : std::max(curScale - step, phase.tgtScale);
  // Exact equality is reliable here because min and max return the target itself once a step would
  // reach or pass it.
  if (curScale == phase.tgtScale) {
    if (++phaseItr >= count) {
      phaseItr = 0;
      // A speed of 0 never moves the scale and so never gets here.
      restUntilTime = now + restTime / (mainSpeed * 3);
    }
  }
  transform().SetLocalScale(engine::Vector3(curScale, curScale, curScale));
}

}  // namespace plateful
