#pragma once
// Plays the slider games (FoodSliderGame: sugar rush, salt seeker, fat buster). It taps
// "ButtonNext" when it shows, and for each question presses the slider's handle and drags it in
// 15 to 30 frames to a value, then lets go: with the chance of the run's accuracy to a right
// value (the share itself in sugar rush, the right side of the scale in the balance games),
// otherwise to a value the game judges wrong. Asking the game for the right value is fine; the
// move itself is a drag through the pointer.
//
// As with the sorting games, after kMissesBeforeRight misses of one item its next answer is right,
// so a low accuracy still ends the play.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/autoplay/AutoplayStrategy.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace plateful {

class FoodSliderGame;

class FoodSliderStrategy : public AutoplayStrategy {
 public:
  static constexpr int kMissesBeforeRight = 2;

  using AutoplayStrategy::AutoplayStrategy;

  void Act(MiniGame& game, engine::PointerScript& pointer, engine::UiSystem& ui) override;
  float Accuracy(const MiniGame& game) const override;
  int ItemCount(const MiniGame& game) const override;

  // A value the game judges right for the question on show.
  static float RightValue(const FoodSliderGame& game);
  // A value the game judges wrong for the question on show, with room to spare for a pixel's
  // error; none when every value is right.
  std::optional<float> WrongValue(const FoodSliderGame& game);
  // The window pixel at which the handle's centre stands for `value`.
  static engine::Vector2 PixelForValue(const engine::Slider& slider, float value, engine::UiSystem& ui);

 private:
  // Whether a press at `pixel` reaches the slider (nothing covers it).
  static bool Reaches(const engine::GameObject& slider, engine::Vector2 pixel, engine::UiSystem& ui);

  int restFrames_ = 0;
  std::map<std::string, int> misses_;
};

}  // namespace plateful
