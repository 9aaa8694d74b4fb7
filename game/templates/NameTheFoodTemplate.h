#pragma once
// "Screens/NameTheFood": the background, the "SpawnPoint" left in the play area, a column of
// four name labels (sorting zones) on the right, and the food item container out of sight. Four
// names read well at 1920 × 1080 even when they are long ("Vegetarisk nudelgryta" on two lines
// at a child-readable size); the template building step fills the container and names the
// labels "Option<i>".

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class NameTheFoodTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/NameTheFood";
  static constexpr int kLabelCount = 4;
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
