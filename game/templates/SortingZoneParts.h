#pragma once
// The parts the two sorting screens share: a sorting zone (STFDropZone) with its picture, its
// label, its trigger and an arrow target, the spawn point, and the food item container. Kept
// apart so that the food sorter's shelves and name the food's labels behave alike.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/templates/TemplateKit.h"

namespace engine {
class Text;
}

namespace plateful {

class AlterableScreenImage;
class STFDropZone;

class SortingZoneParts {
 public:
  // Each sorting zone recolours all its graphics while an item is over it, its label included;
  // the label's dark shadow keeps the name readable on the tinted picture.
  static constexpr engine::Color kHighlight{1.0f, 0.86f, 0.45f, 1};
  // The food items are drawn at this share of their template's size (220): 352 at the spawn
  // point's scale 4, 176 while dragged (scale 2) and 132 on a zone after a hit (scale 1.5).
  static constexpr float kContainerScale = 0.4f;

  // Where a zone is and what it shows, in layout units of its parent (origin bottom-left).
  struct ZoneLayout {
    engine::Vector2 bottomLeft;  // of the zone's picture
    engine::Vector2 size;
    // The trigger: a box of `coreSize` centred at `coreCentre` (from the picture's bottom-left).
    // A dragged item (176 × 176) reports only the zone it entered last and loses it when it
    // leaves any other, so neighbouring cores lie farther apart than an item is wide: the item
    // never touches two at once, and a drop counts on the zone under it.
    engine::Vector2 coreCentre;
    engine::Vector2 coreSize;
    engine::Vector2 labelBottomLeft;  // from the picture's bottom-left
    engine::Vector2 labelSize;
    float fontSize = 48;
  };

  struct Zone {
    STFDropZone* zone;
    AlterableScreenImage* picture;
    engine::Text* label;
  };
  // A zone named `name`: its rectangle is the core, pivot at its bottom-left corner, so the
  // trigger fitted by STFDropZone::FixMe covers it; the art set's `pictureName` (drawn sliced
  // when it has borders) and the label `labelName` reach beyond it as laid out; the arrow target
  // sits at the middle of the picture's left edge.
  static Zone MakeZone(const std::string& name, engine::GameObject* parent, const ZoneLayout& layout,
                       const std::string& pictureName, const std::string& folder, const TemplateContext& ctx,
                       const std::string& labelName);
  // "SpawnPoint": an empty object whose place the shown item takes.
  static engine::GameObject* SpawnPoint(engine::GameObject* screen, engine::Vector2 position);
  // The FoodItemContainer, left of the screen: the items wait there, active (the provider takes
  // active items) but out of sight, until they are shown.
  static engine::GameObject* Container(engine::GameObject* screen);
};

}  // namespace plateful
