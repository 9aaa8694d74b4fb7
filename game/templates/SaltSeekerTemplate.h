#pragma once
// "Screens/SaltSeeker": the balance game's screen (ScaleGameTemplate) for salt.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class SaltSeekerTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/SaltSeeker";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
