#include "game/templates/PanelParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace plateful {

using engine::UiFactory;

namespace {
// A drawn stand-in picture button's icon keeps this far inside the button's edges.
constexpr float kPictureButtonInset = 22;
}  // namespace

engine::Image* PanelParts::PictureButtonImage(const std::string& name, engine::GameObject* parent,
                                              const std::string& folder, const std::string& pictureName,
                                              const TemplateContext& ctx, const engine::Sprite& icon,
                                              engine::Color color, engine::Vector2 size) {
  engine::Image* image = UiFactory::CreateImage(name, parent, engine::Color::White());
  image->gameObject()->transform().SetSizeDelta(size);
  if (TemplateKit::ShowPicture(image, folder, pictureName, ctx, InterfaceArt::Panel(), color)) {
    image->preserveAspect = true;
  } else {
    TemplateKit::DressStandInButton(image, icon, ctx, kPictureButtonInset);
  }
  return image;
}

engine::Color PanelParts::BackdropColor() { return engine::Color(0.05f, 0.05f, 0.12f, 0.55f); }

// raycastTarget stays untouched here, unlike on decorative images, because this one has to take
// taps.
engine::Image* PanelParts::Backdrop(engine::GameObject* root) {
  engine::Image* dim = UiFactory::CreateImage("Backdrop", root, BackdropColor());
  UiFactory::Stretch(dim->gameObject());
  return dim;
}

engine::Image* PanelParts::Card(engine::GameObject* parent, const std::string& folder, const TemplateContext& ctx,
                                engine::Vector2 size) {
  engine::Image* card = UiFactory::CreateImage("Panel", parent, engine::Color::White());
  TemplateKit::ShowPicture(card, folder, "Panel", ctx, InterfaceArt::Panel(), engine::Color::White());
  card->type = engine::ImageType::Sliced;
  UiFactory::Place(card->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  return card;
}

// The backdrop becomes the first child, so ResultPanelTemplate, whose card must come first,
// colours its root's own image instead.
std::unique_ptr<engine::GameObject> PanelParts::ModalRoot(const std::string& name) {
  auto root = engine::GameObject::CreateDetached(name);
  UiFactory::Stretch(root.get());
  Backdrop(root.get());
  return root;
}

}  // namespace plateful
