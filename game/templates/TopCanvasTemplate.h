#pragma once
// The top bar's tree: a canvas drawn above the screens with the journal, journal-close and
// settings buttons in the top right corner, and "ArrowPlace", the layer the pointer arrow uses.
// Modal panels are opened under it.

#include <memory>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class TopCanvasTemplate {
 public:
  static constexpr std::string_view kPath = "TopCanvas";
  static constexpr int kSortingOrder = 10;
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
