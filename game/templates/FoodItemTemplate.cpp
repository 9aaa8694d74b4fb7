/*
 * Builds the common food item tree and starts the making of one template per food. Register puts
 * Build under `path` in the resource loader, and Build returns a fresh detached tree at each call.
 * BuildAll registers first, finds or makes the container, drops the earlier templates and then
 * calls FoodItem::BuildPrefab for each entry of the food data.
 */
#include "game/templates/FoodItemTemplate.h"

#include "engine/io/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/food/FoodItem.h"
#include "game/food/FoodItemData.h"
#include "game/food/FoodSpriteBuilder.h"

namespace plateful {

namespace {

const engine::Color kCaptionInk = engine::Color::FromBytes(34, 40, 56);
const engine::Color kCaptionBack = engine::Color::FromBytes(255, 255, 255, 235);

}  // namespace

void FoodItemTemplate::Register() { engine::Resources::RegisterTemplate(std::string(path), &Build); }

std::unique_ptr<engine::GameObject> FoodItemTemplate::Build() {
  auto root = engine::GameObject::CreateDetached(std::string(FoodItem::templateName));
  engine::GameObject* object = root.get();
  engine::UiFactory::Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);

  auto* picture = object->AddComponent<engine::Image>();
  picture->preserveAspect = true;
  // A missing default picture is logged but doesn't stop the build: the tree is still returned
  // whole, with no sprite set on its image.
  if (auto fallback = engine::Resources::LoadSprite(FoodSpriteBuilder::defaultPicture)) {
    picture->sprite = *fallback;
  } else {
    engine::Debug::LogError("No default food picture " + std::string(FoodSpriteBuilder::defaultPicture) +
                            " for the food item template");
  }
  auto* shadow = object->AddComponent<engine::Shadow>();
  shadow->effectColor = {0.1f, 0.12f, 0.2f, 0.3f};
  shadow->effectDistance = {6, -8};
  object->AddComponent<engine::CanvasGroup>();
  auto* collider = object->AddComponent<engine::BoxCollider2D>();
  collider->size = size;
  collider->isTrigger = false;  // zones are the triggers; two items never touch each other
  collider->SetEnabled(false);
  object->AddComponent<FoodItem>()->singleInstance = true;

  // The name sits on a label across the lower part of the picture, clear of the default
  // picture's question mark. (Made with GameObject::Create: UiFactory cannot build below a
  // detached tree yet.)
  engine::GameObject* captionObject = engine::GameObject::Create(std::string(captionName), object);
  auto* label = captionObject->AddComponent<engine::Image>();
  label->SetColor(kCaptionBack);
  label->cornerRadius = 22;
  // The label and its text take no pointer hits, so a touch on the caption goes to the item below
  // it.
  label->raycastTarget = false;
  // Stretched along the item's bottom edge: 220 - 8 = 212 wide and 58 high, hanging 12 below the
  // picture.
  engine::UiFactory::Place(captionObject, {0, 0}, {1, 0}, {0, -12}, {-8, 58}, {0.5f, 0});
  auto* text = label->gameObject()->AddComponent<engine::Text>();
  text->fontSize = 34;
  text->minSize = 18;
  // A long name shrinks from 34 to no less than 18 to fit the label.
  text->bestFit = true;
  text->bold = true;
  text->alignment = engine::TextAlign::Center;
  text->verticalAlignment = engine::VerticalAlign::Middle;
  text->SetColor(kCaptionInk);
  text->raycastTarget = false;
  return root;
}

engine::GameObject* FoodItemTemplate::BuildAll(engine::GameObject* parent) {
  Register();
  engine::GameObject* container = FoodItem::wipPrefabContainer();
  if (!container) {
    container = engine::GameObject::Create(std::string(FoodItem::wipPrefabContainerName), parent);
    // Returning here leaves the earlier food templates in place, as they are cleared only once
    // there is a container.
    if (!container) {
      engine::Debug::LogError("No scene to build the food item templates in");
      return nullptr;
    }
    // Must come before the templates are built below it, or their components would start to run.
    container->SetActive(false);
  }
  // Clearing first lets BuildAll run again on the same container without keeping templates from
  // the last run.
  FoodItem::ClearPrefabs();
  for (const auto& food : FoodItemData::GetInstances()) FoodItem::BuildPrefab(food);
  return container;
}

}  // namespace plateful
