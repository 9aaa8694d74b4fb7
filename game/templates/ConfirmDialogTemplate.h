#pragma once
// "Prefabs/ConfirmDialog": a dimmed screen with a card holding the question ("InfoText") and
// the big "ButtonOk" and "ButtonCancel" picture buttons. The other dialogs reuse its parts.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace plateful {

class ConfirmDialogTemplate {
 public:
  static constexpr std::string_view kPath = "Prefabs/ConfirmDialog";
  static constexpr float kCardWidth = 1100, kCardHeight = 640;
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);

  struct Card {
    engine::GameObject* card;
    engine::Button* ok;
    engine::Button* cancel;
  };
  // The dialog's card under `root`, with OK and Cancel along its bottom edge.
  static Card CardWithButtons(engine::GameObject* root, const TemplateContext& ctx, float height = kCardHeight);
  // Big Andika text named "InfoText", centred.
  static engine::Text* InfoText(engine::GameObject* parent, const TemplateContext& ctx);
};

}  // namespace plateful
