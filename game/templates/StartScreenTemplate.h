#pragma once
// The start screen's tree: background, the game's name, and one big start button in the play
// area (the first button of the screen, which opens the menu).

#include <memory>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class StartScreenTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/StartScreen";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
