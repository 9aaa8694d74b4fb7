#pragma once
// FoodItem: the on-screen form of a food — a draggable picture with a caption child that shows
// the food's name when the art set has no picture of it. For each art set it carries the
// FoodSpriteInfo the build made (picture, mask and fill lookup, FoodSpriteCatalog), so that
// nothing is computed during play.
//
// Templates: one per food, built by BuildPrefab under the scene object "FoodItemPrefabish" (by
// FoodItemTemplate::BuildAll when the templates are made); the games clone them by the food's key
// with CreateInstance.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PointerHandlers.h"
#include "game/core/GraphicAlternative.h"
#include "game/food/FoodGroup.h"
#include "game/food/FoodItemData.h"
#include "game/food/FoodSpriteInfo.h"
#include "game/widgets/Draggable.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace plateful {

class FoodItem : public Draggable, public engine::IRaycastFilter {
  PLATEFUL_COMPONENT(FoodItem, Draggable)

  static constexpr std::string_view wipPrefabContainerName = "FoodItemPrefabish";
  // The food item template, below the resource root.
  static constexpr std::string_view templateName = "FoodItem";

  FoodItem() = default;

  std::shared_ptr<const FoodItemData> data;
  // Indexed by the art set's value (AltA = 0, AltB = 1).
  std::vector<FoodSpriteInfo> spriteInfos;
  engine::Ref<engine::Text> caption;
  FoodSpriteInfo spriteInfo;
  GraphicAlternative graphicAlternative = GraphicAlternative::AltA;

  FoodGroup foodGroup() const { return data ? data->foodGroup : FoodGroup::None; }
  engine::Image* image() const;
  // The food's key; empty when the item has no data.
  std::string assetName() const { return data ? data->name() : std::string(); }

  // Shows the picture of `alt`; the caption only when that picture is not the food's own; the
  // drop shadow in AltA only.
  void SetGraphicAlternative(GraphicAlternative alt);

  // Template building only (never during play): the template of one food under the container.
  static void BuildPrefab(const std::shared_ptr<const FoodItemData>& foodData);
  // Template building only: destroys every template under the container.
  static void ClearPrefabs();
  // A clone of the first template named `name`, placed at the scene's roots for the caller to
  // move; null, with the error "FoodItem <name>saknas", when there is none.
  static FoodItem* CreateInstance(std::string_view name);
  // The container of the templates, "FoodItemPrefabish" anywhere in the scene (switched off or
  // not); cached while it lives.
  static engine::GameObject* wipPrefabContainer();

  // Runs the Draggable drag begin, then tells the food game above (IFoodBeginDragReceiver).
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  // Asked by hit tests: a pointer anywhere in the item's rectangle hits it.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint) override;

  void VisitRefs(engine::RefVisitor& v) { v(caption); }

 private:
  // The pictures of `alt` from the build's catalog; the image's current picture when the build
  // has none of the food's own.
  FoodSpriteInfo CreateSpriteInfo(GraphicAlternative alt);
};

}  // namespace plateful
