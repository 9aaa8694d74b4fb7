#pragma once
// Lays the result panel's copies of the plates and of the whole-day summary out as one table a
// child can read: a column of food group names, then one column per meal (its name, its plate,
// one verdict word per rule) and the whole day last, every row level across the table. Sizes are
// layout units of the copies, which the panel shows at kScale.

namespace engine {
class GameObject;
}

namespace plateful {

class MCResultLayout {
 public:
  static constexpr float kScale = 0.3f;
  // Letters of 22 px for the verdicts and the group names, 24 px for the meal names, at kScale.
  static constexpr float kRowFont = 74;
  static constexpr float kCaptionFont = 80;

  // `meals` and `total`: the copies of the meals container and of the whole-day summary, every
  // set already shown. Puts the group names in front of the plates, every meal's name above its
  // plate and its verdicts below it, and makes of the whole day a boxed column of the same height.
  static void LayOut(engine::GameObject& meals, engine::GameObject& total);
};

}  // namespace plateful
