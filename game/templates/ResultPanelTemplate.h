#pragma once
// "Prefabs/ResultPanel": a dimmed cover over the mini-game that takes every tap meant for the
// game, and on it the card "Panel" (the root's first child, a vertical layout that grows with
// its content) holding, top to bottom, the star row "Stars", "ContentContainer" with the content
// text "ContentText", the wrapped "InfoText" and the row "Buttons" with "ButtonReplay" and
// "ButtonHome". The card stands right of the heart and the speech bubble and below the top bar.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class ResultPanelTemplate {
 public:
  static constexpr std::string_view kPath = "Prefabs/ResultPanel";
  static constexpr float kCardWidth = 1200;
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
