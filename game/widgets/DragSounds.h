#pragma once
// The sounds of picking up and of entering a drop zone, played through the scene's audio
// control. Without one (tests, tools) nothing plays and nothing is reported.

#include <memory>

namespace engine {
class AudioClip;
}

namespace plateful {

class DragSounds {
 public:
  // `sfxPickup`, or a random pop when it is null.
  static void PlayPickup(const std::shared_ptr<const engine::AudioClip>& sfxPickup);
  static void PlayTick();
};

}  // namespace plateful
