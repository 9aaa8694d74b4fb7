#include "game/templates/ConfirmDialogTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/ConfirmDialog.h"
#include "game/templates/PanelParts.h"

namespace plateful {

using engine::UiFactory;

ConfirmDialogTemplate::Card ConfirmDialogTemplate::CardWithButtons(engine::GameObject* root,
                                                                   const TemplateContext& ctx, float height) {
  const std::string folder = TemplateKit::InterfaceFolder("Dialogs");
  engine::GameObject* card = PanelParts::Card(root, folder, ctx, {kCardWidth, height})->gameObject();
  const InterfaceArt::Palette& p = ctx.palette();
  const engine::Vector2 size{260, 150};
  engine::Button* ok = PanelParts::PictureButton("ButtonOk", card, folder, "ButtonOk", ctx,
                                                 InterfaceArt::PlayIcon(), p.button, size);
  UiFactory::Place(ok->gameObject(), {0.5f, 0}, {0.5f, 0}, {170, 50}, size, {0.5f, 0});
  engine::Button* cancel = PanelParts::PictureButton("ButtonCancel", card, folder, "ButtonCancel", ctx,
                                                     InterfaceArt::CloseIcon(), p.buttonLocked, size);
  UiFactory::Place(cancel->gameObject(), {0.5f, 0}, {0.5f, 0}, {-170, 50}, size, {0.5f, 0});
  return {card, ok, cancel};
}

engine::Text* ConfirmDialogTemplate::InfoText(engine::GameObject* parent, const TemplateContext& ctx) {
  engine::Text* info = TemplateKit::Label("InfoText", parent, "", 56, ctx.palette().ink, true);
  info->alignment = engine::TextAlign::Center;
  info->verticalAlignment = engine::VerticalAlign::Middle;
  UiFactory::Stretch(info->gameObject());
  return info;
}

std::unique_ptr<engine::GameObject> ConfirmDialogTemplate::Build(const TemplateContext& ctx) {
  auto root = PanelParts::ModalRoot("ConfirmDialog");
  auto* dialog = root->AddComponent<ConfirmDialog>();
  const Card card = CardWithButtons(root.get(), ctx);
  dialog->btnOk = card.ok;
  dialog->btnCancel = card.cancel;
  engine::GameObject* area = UiFactory::CreateObject("TextArea", card.card);
  UiFactory::Stretch(area, 70, 70, 60, 230);
  dialog->infoText = InfoText(area, ctx);
  return root;
}

}  // namespace plateful
