#pragma once
// "Screens/FoodSorter": the background, the "SpawnPoint" left in the play area with the trash
// bin (the sorting zone "Trash" with its "TrashBinText" label) below it, the "Rack" (STFRack) of
// six shelves in two columns on the right, and the food item container out of sight. The
// template building step fills the container, names and labels the shelves.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class FoodSorterTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/FoodSorter";
  static constexpr int kShelfCount = 6;
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful
