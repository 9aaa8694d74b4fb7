#pragma once
// "Screens/MasterChef": the background; the "MealsContainer" of five plates in a row along the
// bottom of the play area (the selected one at full size with its caption above and its
// evaluation below the plate, the others at a quarter); the shelf of foods in rows across the top
// of the play area; the Done button bottom right with the two test tables above it (shown only
// with the test menu's switch); the whole-day summary "TotalContainer", switched off (the result
// panel shows a copy of it); and the food item container out of sight. The template building
// step fills the container, names and captions the plates.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class MasterChefTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/MasterChef";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
