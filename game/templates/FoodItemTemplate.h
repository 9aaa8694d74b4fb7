#pragma once
// The food item template and the building of every food's template from it.
//
// "Prefabs/FoodItem": a 220 × 220 picture (the default food picture until a food's own is set)
// with a drop shadow, a caption child "Caption" (a rounded label with the food's name, shown only
// when the food has no picture of its own), a canvas group, a box collider of the item's size
// (off; Draggable switches it on while dragged) and the FoodItem component.
//
// BuildAll makes the "FoodItemPrefabish" container (switched off, so the templates never run)
// and one template per food of the food data below it; the template store runs it once when the
// scene starts, before any screen clones a food item.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace plateful {

class FoodItemTemplate {
 public:
  static constexpr std::string_view path = "Prefabs/FoodItem";
  static constexpr engine::Vector2 size{220, 220};
  static constexpr std::string_view captionName = "Caption";

  // Registers the template with the resource loader (again: replaces the earlier one).
  static void Register();
  // The detached template tree.
  static std::unique_ptr<engine::GameObject> Build();
  // Registers the template, then (re)builds every food's template under "FoodItemPrefabish",
  // made below `parent` (the scene's roots when null) unless the scene already has one. Returns
  // the container; null, with an error, when there is no scene.
  static engine::GameObject* BuildAll(engine::GameObject* parent = nullptr);
};

}  // namespace plateful
