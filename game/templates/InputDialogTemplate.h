#pragma once
// "Prefabs/InputDialog": the confirm dialog's card with the question ("InfoText") above a big
// text field ("InputField").
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class InputDialogTemplate {
 public:
  static constexpr std::string_view kPath = "Prefabs/InputDialog";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
