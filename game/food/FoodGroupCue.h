#pragma once
// What lets a child who cannot read yet tell the food groups apart: each group's colour and a
// picture of one food everybody knows from it. The food sorter's shelves and the journal's
// food-group chapter show the same cues.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/GraphicAlternative.h"
#include "game/food/FoodGroup.h"

namespace plateful {

class FoodGroupCue {
 public:
  // The group's own colour; white for None and Trash, which have none.
  static engine::Color ColorOf(FoodGroup group);
  // A darker shade of it that reads as text on the journal's light page.
  static engine::Color TextColorOf(FoodGroup group);
  // The colour as rich-text markup, "#rrggbb".
  static std::string Hex(engine::Color color);
  // The food key whose picture stands for the group ("White_Bread"); "" for None and Trash.
  static std::string_view PictureFoodOf(FoodGroup group);
  // That food's picture in the art set `alt`; nothing when the group has none or it is missing.
  static std::optional<engine::Sprite> Picture(FoodGroup group, GraphicAlternative alt);
};

}  // namespace plateful
