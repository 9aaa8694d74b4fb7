#pragma once
// How the autoplayer plays one kind of mini-game. The autoplayer hands the strategy the game on
// top of the stack whenever the pointer is idle and no result panel shows; the strategy looks at
// the screen and queues its next gesture on the pointer script, or nothing to wait a frame. It
// never calls a game method that makes a move: every move is a gesture.
//
// Later games (sliders, plates) add their own subclass and a line in Create.

#include <memory>
#include <string>

#include "engine/core/RandomStream.h"
#include "game/autoplay/AutoplayOptions.h"

namespace engine {
class PointerScript;
class UiSystem;
}  // namespace engine

namespace plateful {

class MiniGame;

class AutoplayStrategy {
 public:
  // Counted per play: drops meant for the right zone, for a wrong one and outside every zone.
  struct Tally {
    int right = 0, wrong = 0, out = 0;
  };

  // The pace of a child: frames to look at what shows before acting, and the length of a drag.
  static constexpr int kRestFrames = 6;
  static constexpr int kMinDragFrames = 15, kMaxDragFrames = 30;

  AutoplayStrategy(const AutoplayOptions& options, engine::RandomStream& random) : options_(options), random_(random) {}
  virtual ~AutoplayStrategy() = default;
  AutoplayStrategy(const AutoplayStrategy&) = delete;
  AutoplayStrategy& operator=(const AutoplayStrategy&) = delete;

  // The strategy for `game`'s class; null when there is none yet.
  static std::unique_ptr<AutoplayStrategy> Create(const MiniGame& game, const AutoplayOptions& options,
                                                  engine::RandomStream& random);

  // Called every frame in which `game` is on top, the pointer is idle and no result panel shows.
  virtual void Act(MiniGame& game, engine::PointerScript& pointer, engine::UiSystem& ui) = 0;
  // Called when the result panel shows: the accuracy the game ended with.
  virtual float Accuracy(const MiniGame& game) const = 0;
  // Called when the result panel shows: the items of the play.
  virtual int ItemCount(const MiniGame& game) const = 0;

  const Tally& tally() const { return tally_; }

 protected:
  const AutoplayOptions& options_;
  engine::RandomStream& random_;
  Tally tally_;
};

}  // namespace plateful
