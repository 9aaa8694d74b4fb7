#pragma once
// The screen of the two balance games, built for either class: the background, the balance
// scale (its "Stand", the tilting "Beam" with a ScaleBalance, and the trays "LeftTray" and
// "RightTray" standing on the beam's ends, each with its "Container" for the food and its label),
// a wide slider under it from −1 (left down) to 1 (right down), "ButtonNext" bottom-right, and
// the food item container out of sight. The template building step fills the container.

#include <string>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class ScaleGameTemplate {
 public:
  // The beam's tilt at the slider's ends, in degrees.
  static constexpr float kMaxRot = 12;

  // Dresses a balance game's screen made by the caller's ScreenTemplate; `folder` is its graphics
  // folder.
  static void Dress(engine::GameObject* screen, const std::string& folder, const TemplateContext& ctx);
};

}  // namespace plateful
