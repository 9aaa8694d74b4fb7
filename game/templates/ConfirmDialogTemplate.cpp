/*
 * Builds the question dialog as a detached tree and connects its parts to the ConfirmDialog
 * component. Build makes the modal root, takes the card and its two buttons from CardWithButtons,
 * then adds an inset area that InfoText fills. CardWithButtons and InfoText don't touch
 * ConfirmDialog, so another dialog can call them and store the results in its own component.
 */
#include "game/templates/ConfirmDialogTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/ConfirmDialog.h"
#include "game/templates/PanelParts.h"

namespace plateful {

using engine::UiFactory;

namespace {
// Layout at the reference resolution, in layout units: OK right and Cancel left of the card's
// middle along its bottom edge, the question in the area above them.
constexpr engine::Vector2 kButtonSize{260, 150};
// Measured to each button's bottom centre: a 260 wide button at 170 covers 40 to 300 from the
// middle, which leaves 80 between the two and 250 to the edge of the 1100 wide card.
constexpr float kButtonFromMiddle = 170, kButtonBottom = 50;
// The bottom inset of 230 keeps the question above the buttons, which end at 50 + 150 = 200.
constexpr engine::RectOffset kTextArea{70, 70, 60, 230};
constexpr float kInfoFontSize = 56;
}  // namespace

// The buttons are anchored to the card's bottom edge, so another height only changes the room
// above them.
ConfirmDialogTemplate::Card ConfirmDialogTemplate::CardWithButtons(engine::GameObject* root, const TemplateContext& ctx,
                                                                   float height) {
  const std::string folder = TemplateKit::InterfaceFolder("Dialogs");
  engine::GameObject* card = PanelParts::Card(root, folder, ctx, {kCardWidth, height})->gameObject();
  const InterfaceArt::Palette& p = ctx.palette();
  engine::Button* ok = PanelParts::PictureButton("ButtonOk", card, folder, "ButtonOk", ctx, InterfaceArt::PlayIcon(),
                                                 p.button, kButtonSize);
  UiFactory::Place(ok->gameObject(), {0.5f, 0}, {0.5f, 0}, {kButtonFromMiddle, kButtonBottom}, kButtonSize, {0.5f, 0});
  engine::Button* cancel = PanelParts::PictureButton("ButtonCancel", card, folder, "ButtonCancel", ctx,
                                                     InterfaceArt::CloseIcon(), p.buttonLocked, kButtonSize);
  UiFactory::Place(cancel->gameObject(), {0.5f, 0}, {0.5f, 0}, {-kButtonFromMiddle, kButtonBottom}, kButtonSize,
                   {0.5f, 0});
  return {card, ok, cancel};
}

// The text starts empty and fills its parent, so the inset of the parent alone decides where the
// question may run.
engine::Text* ConfirmDialogTemplate::InfoText(engine::GameObject* parent, const TemplateContext& ctx) {
  engine::Text* info = TemplateKit::Label("InfoText", parent, "", kInfoFontSize, ctx.palette().ink, true);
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
  TemplateKit::Stretch(area, kTextArea);
  dialog->infoText = InfoText(area, ctx);
  return root;
}

}  // namespace plateful
