#pragma once
// Fades its object out over one second through the object's canvas group, then calls the
// caller back and removes itself. Removing it puts the group's alpha back as it was, so the
// callback is where the faded object is hidden or moved away.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace plateful {

class FxFadeout : public engine::Component {
  PLATEFUL_COMPONENT(FxFadeout, engine::Component)

  // Adds the effect to `go` (and a canvas group when it has none) and returns it.
  static FxFadeout* Begin(engine::GameObject* go, std::function<void()> doWhenDone);

  void VisitRefs(engine::RefVisitor& v) { v(canvasGroup); }

 protected:
  // Every frame: the alpha falls by the frame time; at 0 the effect ends.
  void Update() override;
  // When the effect is removed: the alpha it started from is restored.
  void OnDestroy() override;

 private:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::function<void()> doWhenDone;
  float initialAlpha = 1;
  bool done_ = false;
};

}  // namespace plateful
