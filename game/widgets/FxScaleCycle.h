#pragma once
// A pulse: grows its object to twice its scale and shrinks it to `finalScale` in `duration`
// seconds, then calls the caller back and removes itself, leaving the object at finalScale.

#include <functional>

#include "engine/core/Component.h"

namespace plateful {

class FxScaleCycle : public engine::Component {
  PLATEFUL_COMPONENT(FxScaleCycle, engine::Component)

  static FxScaleCycle* Begin(engine::GameObject* go, float finalScale, std::function<void()> doWhenDone);

  float duration = 0.5f;
  float maxScale = 2;

 protected:
  // Every frame: the scale along the pulse; past its end the effect ends.
  void Update() override;
  // When the effect is removed: the object takes finalScale.
  void OnDestroy() override;

 private:
  std::function<void()> doWhenDone;
  float initialScale = 1;
  float finalScale = 1;
  float startTime = 0;
  bool done_ = false;
};

}  // namespace plateful
