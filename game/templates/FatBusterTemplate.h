#pragma once
// "Screens/FatBuster": the balance game's screen (ScaleGameTemplate) for fat.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class FatBusterTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/FatBuster";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
