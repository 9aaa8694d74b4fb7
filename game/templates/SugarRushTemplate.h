#pragma once
// "Screens/SugarRush": the background, the food display left in the play area (the current food
// shown large, the "Overlay" above it masking two sugar fillers with the food's silhouette), the
// per-cent text under it, a tall slider from 0 % at the bottom to 100 % at the top to its right,
// "ButtonNext" bottom-right, and the food item container out of sight. The template building step
// fills the container and shows its first item in the display.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class SugarRushTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/SugarRush";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
