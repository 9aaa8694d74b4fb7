#pragma once
// "Screens/Journal": a big card with the header, the table of contents on the left (one entry
// template, filled by the journal's building step) and the chapter text on the right in a scroll
// view, with the up and down buttons and the fading edges.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class JournalTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/Journal";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
