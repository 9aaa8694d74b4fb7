#pragma once
// "SettingsPanel": the settings panel's tree, a column of big picture buttons in the top right
// corner below the top bar's settings button — music and sound switches, information, home,
// upload and the test menu. The scene places it under the top bar, switched off.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class SettingsPanelTemplate {
 public:
  static constexpr std::string_view kPath = "SettingsPanel";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
