#pragma once
// "Prefabs/ScrollConfirmDialog": the confirm dialog's card, taller, with "InfoText" inside a
// vertical scroll view that grows with the text (the information text is long).
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class ScrollConfirmDialogTemplate {
 public:
  static constexpr std::string_view kPath = "Prefabs/ScrollConfirmDialog";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
