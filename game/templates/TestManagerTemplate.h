#pragma once
// "Prefabs/TestManager": the test menu's card with its "Content" column, the switched-off entry
// templates "ButtonTemplate" and "ToggleTemplate" beside it, and "ButtonClose".

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class TestManagerTemplate {
 public:
  static constexpr std::string_view kPath = "Prefabs/TestManager";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
