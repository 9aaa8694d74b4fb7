/*
 * Both drag sounds go through AudioControl, with a random pop standing in for a missing pickup
 * clip.
 */
#include "game/widgets/DragSounds.h"

#include "game/widgets/AudioControl.h"

namespace plateful {

void DragSounds::PlayPickup(const std::shared_ptr<const engine::AudioClip>& sfxPickup) {
  if (sfxPickup) {
    AudioControl::PlaySfx(sfxPickup);
  } else {
    AudioControl::PlayRandomPop();
  }
}

void DragSounds::PlayTick() { AudioControl::PlayTick(); }

}  // namespace plateful
