/*
 * Makes one template object per food under a container in the scene and serves clones of them by
 * name. BuildPrefab instantiates the shared food template, attaches the food's data and gathers
 * the picture records of the art sets; CreateInstance later copies the finished object, so the
 * templates must be built before a game asks for one. SetGraphicAlternative switches an item
 * between the gathered records without going back to the catalog.
 */
#include "game/food/FoodItem.h"

#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/food/FoodSpriteBuilder.h"
#include "game/food/FoodSpriteCatalog.h"
#include "game/food/FoodTextureUtils.h"
#include "game/widgets/IFoodBeginDragReceiver.h"

namespace plateful {

engine::Image* FoodItem::image() const { return GetComponent<engine::Image>(); }

engine::GameObject* FoodItem::wipPrefabContainer() {
  static engine::Ref<engine::GameObject> _wipPrefabContainer;
  return SceneTreeUtils::FindInCurrentScene(wipPrefabContainerName, _wipPrefabContainer);
}

void FoodItem::SetGraphicAlternative(GraphicAlternative alt) {
  const auto index = static_cast<std::size_t>(alt);
  // Rejects an art set for which no record was gathered, as on an item that BuildPrefab never
  // filled; the item then stays as it was.
  if (index >= spriteInfos.size()) {
    engine::Debug::LogError("FoodItem " + gameObject()->name() + " has no pictures for " + std::string(ToName(alt)));
    return;
  }
  graphicAlternative = alt;
  spriteInfo = spriteInfos[index];
  if (engine::Image* img = image()) {
    // The item's state has already moved to the new art set here. If the picture cannot be loaded,
    // the image keeps showing its earlier sprite.
    if (auto sprite = engine::Resources::LoadSprite(spriteInfo.sprite)) {
      img->sprite = *sprite;
    } else {
      engine::Debug::LogError("FoodItem " + gameObject()->name() + ": no picture at '" + spriteInfo.sprite + "'");
    }
    if (auto* shadow = img->GetComponent<engine::Shadow>()) shadow->SetEnabled(alt == GraphicAlternative::AltA);
  }
  if (engine::Text* text = caption.get()) text->gameObject()->SetActive(!spriteInfo.hasProperSprite);
}

FoodSpriteInfo FoodItem::CreateSpriteInfo(GraphicAlternative alt) {
  const std::string key = assetName();
  // Used for the error message below; the picture's real path comes from the catalog entry.
  const std::string path = std::string(Paths::graphicsFoodItems) + std::string(ToName(alt)) + "/" + key;
  FoodSpriteInfo info;
  if (auto built = FoodSpriteCatalog::Built().Find(key, ToName(alt))) {
    info = *built;
  } else {
    // Not in the build's data (which already said so): the template's default picture, with the
    // lookup of that picture and no mask.
    info.sprite = std::string(FoodSpriteBuilder::defaultPicture);
    // Makes SetGraphicAlternative show the caption, since the default picture does not tell which
    // food this is.
    info.hasProperSprite = false;
    if (auto texture = engine::Resources::LoadTexture(info.sprite)) {
      const auto lookup = Utils::GetFillPercentageLookup(*texture);
      info.verticalFillPercentageLookup.assign(lookup.begin(), lookup.end());
    }
  }
  // A food that no mini-game lists may lack a picture without an error.
  if (!info.hasProperSprite && data && !data->inMiniGames.empty()) engine::Debug::LogError("No sprite:" + path);
  return info;
}

void FoodItem::BuildPrefab(const std::shared_ptr<const FoodItemData>& foodData) {
  if (!foodData) return;
  engine::GameObject* container = wipPrefabContainer();
  if (!container) {
    engine::Debug::LogError("No " + std::string(wipPrefabContainerName) + " to build the template of " +
                            foodData->name() + " in");
    return;
  }
  const std::string templatePath = std::string(Paths::prefabs) + std::string(templateName);
  const engine::GameObject* source = engine::Resources::LoadTemplate(templatePath);
  if (!source) {
    engine::Debug::LogError("No template " + templatePath + " for the food item " + foodData->name());
    return;
  }
  engine::GameObject* object = Instantiate(source, container);
  auto* item = object ? object->GetComponent<FoodItem>() : nullptr;
  if (!item) {
    engine::Debug::LogError("The template " + templatePath + " has no FoodItem");
    // Removes the half-made object so that it does not stay among the templates.
    if (object) DestroyImmediate(object);
    return;
  }
  object->SetName(foodData->name());
  // Has to be set before CreateSpriteInfo runs, which takes the food's key and its mini-game list
  // from it.
  item->data = foodData;
  item->caption = object->GetComponentInChildren<engine::Text>(true);
  if (engine::Text* text = item->caption.get()) text->SetText(foodData->prettyName);
  item->spriteInfos.clear();
  // SetGraphicAlternative indexes this list by the enum's value, so Utils::graphicAlternatives
  // must run in the same order as the enum.
  for (GraphicAlternative alt : Utils::graphicAlternatives) item->spriteInfos.push_back(item->CreateSpriteInfo(alt));
  item->SetGraphicAlternative(GraphicAlternative::AltA);
  if (!foodData->sfxPickup.empty()) {
    // When the clip cannot be loaded, the item keeps the sfxPickup it got from the shared
    // template.
    if (auto clip = engine::Resources::LoadAudioClip(std::string(Paths::audioSfx) + foodData->sfxPickup)) {
      item->sfxPickup = clip;
    }
  }
}

// Takes the last child and asks for the count again on each round, so the loop relies on
// DestroyImmediate detaching the child at once.
void FoodItem::ClearPrefabs() {
  engine::GameObject* container = wipPrefabContainer();
  if (!container) return;
  while (container->childCount() > 0) DestroyImmediate(container->GetChild(container->childCount() - 1));
}

FoodItem* FoodItem::CreateInstance(std::string_view name) {
  engine::GameObject* container = wipPrefabContainer();
  // Without a container the loop is skipped and the call ends in the error below, just as for an
  // unknown name.
  for (int i = 0; container && i < container->childCount(); ++i) {
    engine::GameObject* child = container->GetChild(i);
    if (child->name() != name) continue;
    auto* source = child->GetComponent<FoodItem>();
    // Ends the search: a later child of the same name is not tried.
    if (!source) break;
    FoodItem* clone = Instantiate(source, nullptr);
    if (clone) clone->gameObject()->SetName(std::string(name));
    return clone;
  }
  engine::Debug::LogError("FoodItem " + std::string(name) + "saknas");
  return nullptr;
}

void FoodItem::OnBeginDrag(engine::PointerEventData& eventData) {
  // The base handler may lead to this item's destruction. The weak reference shows that
  // afterwards, before the item is used again to find its receiver.
  engine::Ref<FoodItem> self(this);
  Draggable::OnBeginDrag(eventData);
  if (!self.get()) return;
  if (auto* game = GetComponentInParent<IFoodBeginDragReceiver>(true)) game->OnBeginDrag(*this);
}

bool FoodItem::IsRaycastLocationValid(engine::Vector2) { return true; }

}  // namespace plateful
