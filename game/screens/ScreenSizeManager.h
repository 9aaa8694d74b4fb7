#pragma once
// Fits the interface, laid out for 1920 × 1080, to the device's screen: on the root canvas
// object (with its CanvasScaler), it fits the height on screens wider than 16:9 and the width
// otherwise. Its own rectangle (the root canvas's) tells whether the layout is at the
// reference resolution, which the template building step needs.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ReferenceResolution.h"

namespace plateful {

class ScreenSizeManager : public engine::Component {
  PLATEFUL_COMPONENT(ScreenSizeManager, engine::Component)

  // What the game's layout is drawn for; every other place asks here.
  static constexpr engine::Vector2 referenceResolution = engine::kReferenceResolution;
  // The root canvas's size when the manager started.
  static inline engine::Vector2 screenSize{};

  // The manager's rectangle is the reference resolution (squared distance below 1e-10); false
  // without one.
  static bool isAtReferenceResolution();
  // Sets the scaler's reference resolution and match value for the canvas's current size.
  // Refused, with an error, on a tree outside a running scene (a template being authored).
  void Adjust();
  // 1 (fit the height) for screens wider than 16:9, else 0 (fit the width).
  static float MatchFor(engine::Vector2 size);

 protected:
  // Once, at the start: measures the canvas and adjusts.
  void Start() override;

 private:
  static ScreenSizeManager* instance();
};

}  // namespace plateful
