#pragma once
// The pointer arrow in the top bar's canvas: any code can place it at a point, pointing down
// (as drawn) or to the right, and it pulses once when shown; it then stays, or hides itself
// when asked to.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace plateful {

class Arrow : public engine::Component {
  PLATEFUL_COMPONENT(Arrow, engine::Component)

  enum class Direction { Down = 0, Right = 1 };

  // The scene's arrow, switched off or not; nullptr when there is none.
  static Arrow* instance();
  // Places the arrow at the world point `pos`, turned for `dir`, and starts its pulse afresh.
  static void Show(engine::Vector3 pos, Direction dir, bool hideWhenDone);
  static void Hide();

  float startTime = 0;
  // Seconds of the pulse.
  float duration = 1;
  float maxScale = 1.5f;
  float finalScale = 1;
  bool hideWhenDone = false;

 protected:
  // Start step: the arrow hides until it is shown — unless it was shown before its first frame.
  void Start() override;
  // Every frame while shown: the pulse, then the hiding when asked.
  void Update() override;

 private:
  float Now() const;

  bool shown_ = false;
};

}  // namespace plateful
