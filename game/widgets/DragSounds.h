#pragma once
// The sounds of picking up and of entering a drop zone, played through the scene's audio
// control: the component whose type name is "AudioControl", searched in the current scene
// (switched-off objects included) and called through SfxPlayer. Without one, or when it does not
// implement SfxPlayer, nothing plays and nothing is reported: scenes without sound (tests, tools)
// are normal.

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace plateful {

class SfxPlayer;

class DragSounds {
 public:
  static constexpr std::string_view audioControlTypeName = "AudioControl";

  // `sfxPickup`, or a random pop when it is null.
  static void PlayPickup(const std::shared_ptr<const engine::AudioClip>& sfxPickup);
  static void PlayTick();

 private:
  static SfxPlayer* Player();
};

}  // namespace plateful
