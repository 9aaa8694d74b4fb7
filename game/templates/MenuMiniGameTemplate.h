#pragma once
// The mini-game menu's tree: background, the menu's title and "ButtonPanel", a scroll view
// (LumoScroll, MiniGameButtonPanel) with push buttons "ButtonUp"/"ButtonDown" and the edge
// fades "FadeTop"/"FadeBottom", all right of the mascot's area. Its buttons are made by the
// template building step from ButtonMiniGameTemplate.

#include <memory>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class MenuMiniGameTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/MenuMiniGame";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

// One mini-game button: "Caption", "Stars", the record box "TimeBox" holding "Time", the
// "Badge" and the "Lock" over it while the game is locked.
class ButtonMiniGameTemplate {
 public:
  static constexpr std::string_view kPath = "Prefabs/ButtonMiniGame";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
