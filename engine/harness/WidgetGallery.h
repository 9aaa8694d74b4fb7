#pragma once
// The engine's demo scene: every widget in its states on one 1920 × 1080 canvas — buttons
// (normal, pressable, disabled), toggles on and off, sliders in the four directions, a scroll
// view with clipped, part-scrolled content, a text input, a canvas group at half alpha, the
// three layout groups, rich text in Andika (bold, sizes, colours, Swedish letters), rounded
// sliced panels with and without drop shadows, a raw image with a uv rectangle and a masked
// fill of a heart silhouette. The program shows it until the game's screens exist; tests and
// the benchmark draw it.

#include "engine/core/GameObject.h"

namespace engine {

class WidgetGallery {
 public:
  // Builds the gallery's canvas (named "Gallery") at the root of the current scene.
  static GameObject* Build();
};

}  // namespace engine
