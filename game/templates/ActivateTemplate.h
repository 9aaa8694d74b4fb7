#pragma once
// "Screens/Activate": the background; "DaysContainer", a row of days laid out by their scale,
// holding the one day template (its picture, "Caption", three ActivitySlots with their captions
// and ActivitySlotContainers, "ResultText") that the template building step copies into five
// days; the shelf, a GridScroll of card placeholders in rows of five with its up and down
// buttons; and the "ButtonDone". The building step fills the shelf with the 20 cards.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class ActivateTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/Activate";
  static constexpr int kShelfColumns = 5;
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
