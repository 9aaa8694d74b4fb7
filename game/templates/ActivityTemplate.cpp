/*
 * Builds the detached card tree for activities, and the holder for the templates made from it. The
 * root carries the card's image, shadow, collider and Activity component; two pictures and a
 * caption are then placed on it at fixed spots. Sprites and caption text are not set here. None of
 * the three children is a raycast target, which leaves taps to the card itself.
 */
#include "game/templates/ActivityTemplate.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/minigames/activate/Activity.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Layout within the card, from its bottom-left corner.
constexpr Vector2 kPictureAt{10, 10};
constexpr Vector2 kPictureSize{104, 104};
constexpr Vector2 kClockAt{128, 60};
constexpr Vector2 kClockSize{56, 56};
// The caption starts where the picture ends (10 + 104 = 114) and stops at 196, 4 short of the
// card's right edge. Its top at 58 stays 2 below the clock's bottom edge at 60.
constexpr Vector2 kCaptionAt{114, 8};
constexpr Vector2 kCaptionSize{82, 50};
constexpr float kCaptionFontSize = 30;
const engine::Color kInk = engine::Color::FromBytes(34, 40, 56);

engine::Image* Part(const std::string& name, engine::GameObject* card, Vector2 at, Vector2 size) {
  engine::Image* image = UiFactory::CreateImage(name, card, engine::Color::White());
  image->preserveAspect = true;
  image->raycastTarget = false;
  // Anchors and pivot are all at the bottom-left corner, so `at` is the distance from the card's
  // corner to the part's corner.
  UiFactory::Place(image->gameObject(), {0, 0}, {0, 0}, at, size, {0, 0});
  return image;
}
}  // namespace

std::unique_ptr<engine::GameObject> ActivityTemplate::Build(const TemplateContext&) {
  auto root = engine::GameObject::CreateDetached(std::string(Activity::templateName));
  engine::GameObject* card = root.get();
  UiFactory::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kSize);
  card->AddComponent<engine::Image>();
  auto* shadow = card->AddComponent<engine::Shadow>();
  shadow->effectColor = {0.1f, 0.12f, 0.2f, 0.3f};
  // Layout y runs upwards, so -6 drops the shadow below the card.
  shadow->effectDistance = {4, -6};
  card->AddComponent<engine::CanvasGroup>();
  auto* collider = card->AddComponent<engine::BoxCollider2D>();
  collider->size = kSize;
  collider->isTrigger = false;  // the slots are the triggers
  collider->SetEnabled(false);
  card->AddComponent<Activity>()->singleInstance = true;

  Part("Image", card, kPictureAt, kPictureSize);
  Part("Clock", card, kClockAt, kClockSize);
  engine::Text* caption = UiFactory::CreateText("Caption", card, "", kCaptionFontSize, kInk);
  caption->bold = true;
  caption->bestFit = true;
  caption->wrap = false;  // one line at every scale: "30 min" must not break before its last letter
  // Best fit may shrink a long caption from 30 to 21, but no further.
  caption->minSize = kCaptionFontSize * 0.7f;
  caption->alignment = engine::TextAlign::Center;
  caption->verticalAlignment = engine::VerticalAlign::Middle;
  caption->raycastTarget = false;
  UiFactory::Place(caption->gameObject(), {0, 0}, {0, 0}, kCaptionAt, kCaptionSize, {0, 0});
  return root;
}

engine::GameObject* ActivityTemplate::MakeContainer(engine::GameObject* parent) {
  // A holder that exists is returned as it stands, even if it hangs below another object than
  // `parent`.
  if (engine::GameObject* existing = Activity::wipPrefabContainer()) return existing;
  engine::GameObject* container = engine::GameObject::Create(std::string(Activity::wipPrefabContainerName), parent);
  // When Create gives null, that null is passed on to the caller.
  if (container) container->SetActive(false);
  return container;
}

}  // namespace plateful
