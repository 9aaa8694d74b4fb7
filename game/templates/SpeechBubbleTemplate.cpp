/*
 * Builds the speech bubble as a detached tree: a panel with a shadow, the SpeechBubble component
 * and an empty, wrapping text. The art set's picture is used when it loads; otherwise a rounded
 * panel and a separate tail are drawn in its place. Register stores a builder with the engine's
 * resources, so Build runs on demand with the art set chosen at registration.
 */
#include "game/templates/SpeechBubbleTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/templates/TemplateKit.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

namespace {
// Shared by the panel and the drawn tail, so that the two read as one shape.
const engine::Color kBubble = engine::Color::FromBytes(255, 255, 255);
const engine::Color kInk = engine::Color::FromBytes(34, 38, 56);
}  // namespace

std::unique_ptr<engine::GameObject> SpeechBubbleTemplate::Build(std::optional<GraphicAlternative> alt) {
  using engine::UiFactory;
  auto root = engine::GameObject::CreateDetached("SpeechBubble");
  // Pivot at the left edge: the bubble opens out of the heart's side.
  UiFactory::Place(root.get(), {0, 0}, {0, 0}, cornerOffset, {400, 120}, {0, 0});
  auto* panel = root->AddComponent<engine::Image>();
  // Asks for a missing picture to be treated as an error, yet the result can still be empty, and
  // the code below carries on with the drawn panel.
  std::optional<engine::Sprite> sprite =
      TemplateKit::LoadPicture(TemplateKit::InterfaceFolder("SpeechBubble"), "Bubble", TemplateContext::ForArtSet(alt),
                               TemplateKit::MissingPicture::Error);
  panel->sprite = sprite ? *sprite : UiFactory::RoundedPanelSprite(36);
  // Only a sprite with borders can be sliced; one without is drawn whole.
  panel->type = panel->sprite.sliced() ? engine::ImageType::Sliced : engine::ImageType::Simple;
  panel->SetColor(kBubble);
  auto* shadow = root->AddComponent<engine::Shadow>();
  shadow->effectColor = {0, 0, 0, 0.25f};
  shadow->effectDistance = {5, -6};
  auto* bubble = root->AddComponent<SpeechBubble>();
  const engine::SpriteBorder pad = bubble->TextPadding();
  // The limit is for the whole bubble, so the side padding comes off first: 600 with 40 on each
  // side would leave 520 for the text.
  bubble->maxTextWidth = maxWidth - pad.left - pad.right;

  if (!sprite) {
    // The plain panel has no tail of its own: a turned square whose outer half sticks out of
    // the bubble's left edge, towards the heart.
    engine::Image* tail = UiFactory::CreateImage("Tail", root.get(), kBubble);
    // Turned by 45 degrees, the 52-unit square reaches about 37 units from its centre at (40, 2),
    // so its lower corner hangs some 35 units below the bubble's bottom edge, near the left end.
    UiFactory::Place(tail->gameObject(), {0, 0}, {0, 0}, {40, 2}, {52, 52});
    tail->gameObject()->transform().SetLocalRotation(45);
    tail->raycastTarget = false;
  }

  engine::Text* text = UiFactory::CreateText("Text", root.get(), "", fontSize, kInk);
  UiFactory::Place(text->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  text->alignment = engine::TextAlign::Center;
  text->verticalAlignment = engine::VerticalAlign::Middle;
  text->richText = true;
  text->wrap = true;
  text->raycastTarget = false;
  return root;
}

void SpeechBubbleTemplate::Register(std::optional<GraphicAlternative> alt) {
  // The art set is captured by value because the builder outlives this call; a reference to the
  // parameter would dangle.
  engine::Resources::RegisterTemplate(std::string(path), [alt] { return Build(alt); });
}

}  // namespace plateful
