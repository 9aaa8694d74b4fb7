#pragma once
// Parts shared by the templates of the settings panel, the dialogs and the test menu: buttons
// that are whole pictures of the art set (drawn as a rounded button with an icon when the
// picture is missing), a backdrop that dims and blocks the screen below a modal panel, and the
// panel card itself.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class PanelParts {
 public:
  // A button `size` big showing the picture <folder>/<pictureName>, or a rounded button of
  // `color` with `icon` when the art set lacks the picture. Of class T (a Button or a subclass).
  template <class T = engine::Button>
  static T* PictureButton(const std::string& name, engine::GameObject* parent, const std::string& folder,
                          const std::string& pictureName, const TemplateContext& ctx, const engine::Sprite& icon,
                          engine::Color color, engine::Vector2 size);
  // A full-size, half-dark image that takes every tap meant for what lies below.
  static engine::Image* Backdrop(engine::GameObject* root);
  // The backdrop's half-dark colour, for panels that dim with an image of their own.
  static engine::Color BackdropColor();
  // The panel's card: the picture <folder>/Panel sliced, or a white rounded panel.
  static engine::Image* Card(engine::GameObject* parent, const std::string& folder, const TemplateContext& ctx,
                             engine::Vector2 size);
  // A modal panel's root: stretched, with a dimming backdrop.
  static std::unique_ptr<engine::GameObject> ModalRoot(const std::string& name);

 private:
  static engine::Image* PictureButtonImage(const std::string& name, engine::GameObject* parent,
                                           const std::string& folder, const std::string& pictureName,
                                           const TemplateContext& ctx, const engine::Sprite& icon, engine::Color color,
                                           engine::Vector2 size);
};

template <class T>
T* PanelParts::PictureButton(const std::string& name, engine::GameObject* parent, const std::string& folder,
                             const std::string& pictureName, const TemplateContext& ctx, const engine::Sprite& icon,
                             engine::Color color, engine::Vector2 size) {
  engine::Image* image = PictureButtonImage(name, parent, folder, pictureName, ctx, icon, color, size);
  auto* button = image->gameObject()->template AddComponent<T>();
  button->targetGraphic = image;
  return button;
}

}  // namespace plateful
