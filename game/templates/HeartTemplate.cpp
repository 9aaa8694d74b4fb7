/*
 * Builds the heart's tree for one art set, with a drawn face wherever the set has no picture. The
 * root takes the touches, while the faces stacked in the body only show the state. Register gives
 * the resource loader a function that calls Build, so pictures are looked up when a heart is
 * built, not when it is registered.
 */
#include "game/templates/HeartTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/templates/HeartFallbackArt.h"
#include "game/templates/TemplateKit.h"
#include "game/widgets/Heart.h"
#include "game/widgets/HeartStateImage.h"
#include "game/widgets/Pacemaker.h"

namespace plateful {

std::unique_ptr<engine::GameObject> HeartTemplate::Build(std::optional<GraphicAlternative> alt) {
  using engine::UiFactory;
  auto root = engine::GameObject::CreateDetached("Heart");
  // Anchor and pivot are both the lower-left corner, so the heart covers 24 to 264 across and 24
  // to 244 up.
  UiFactory::Place(root.get(), {0, 0}, {0, 0}, cornerOffset, size, {0, 0});
  // An invisible image over the whole rectangle: the heart's touch area, wider than its outline.
  root->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  root->AddComponent<Heart>();

  engine::GameObject* body = UiFactory::CreateObject("Body", root.get());
  UiFactory::Stretch(body);
  body->AddComponent<Pacemaker>();

  const TemplateContext ctx = TemplateContext::ForArtSet(alt);
  const std::string folder = TemplateKit::InterfaceFolder("Heart");
  for (Heart::State state : {Heart::State::Neutral, Heart::State::Happy, Heart::State::Sad}) {
    const std::string_view name = Heart::StateName(state);
    engine::Image* face = UiFactory::CreateImage(std::string(name), body, engine::Color::White());
    UiFactory::Stretch(face->gameObject());
    // Touches must reach the root's invisible image, whichever face is on.
    face->raycastTarget = false;
    face->preserveAspect = true;
    std::optional<engine::Sprite> sprite =
        TemplateKit::LoadPicture(folder, name, ctx, TemplateKit::MissingPicture::Error);
    // The missing picture is reported as an error, yet the face still gets a sprite.
    face->sprite = sprite ? *sprite : engine::Sprite(HeartFallbackArt::Face(state));
    face->gameObject()->AddComponent<HeartStateImage>();
    // Exactly one face starts switched on, the neutral one.
    face->gameObject()->SetActive(state == Heart::State::Neutral);
  }
  return root;
}

void HeartTemplate::Register(std::optional<GraphicAlternative> alt) {
  // `alt` is copied into the function, which the loader can call after Register has returned.
  engine::Resources::RegisterTemplate(std::string(path), [alt] { return Build(alt); });
}

}  // namespace plateful
