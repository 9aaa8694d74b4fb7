#pragma once
// The effect sounds the drag-and-drop widgets ask for. The scene's audio control implements it;
// DragSounds finds that control and calls it.

#include <memory>

namespace engine {
class AudioClip;
}

namespace plateful {

class SfxPlayer {
 public:
  virtual ~SfxPlayer() = default;
  // Called when an item with its own pickup sound is picked up: stops the effect playing and
  // plays `sfx` once (nothing for null).
  virtual void PlaySfx(const std::shared_ptr<const engine::AudioClip>& sfx) = 0;
  // Called when an item without a pickup sound is picked up: one of the pop sounds at random.
  virtual void PlayRandomPop() = 0;
  // Called when an item enters a drop zone: the tick, over whatever else plays.
  virtual void PlayTick() = 0;
};

}  // namespace plateful
