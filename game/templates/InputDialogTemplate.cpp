/*
 * Builds the text entry dialog from the confirm dialog's card, buttons and question text, adding
 * an input field between question and buttons. Build stores the buttons, the text and the field in
 * the InputDialog component; only the text area's inset and the field's layout are its own.
 */
#include "game/templates/InputDialogTemplate.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/InputDialog.h"
#include "game/templates/ConfirmDialogTemplate.h"
#include "game/templates/PanelParts.h"

namespace plateful {

using engine::UiFactory;

namespace {
// Layout at the reference resolution, in layout units: on the confirm dialog's card the question
// at the top and the field above the buttons.
constexpr engine::RectOffset kTextArea{70, 70, 50, 400};
// The field covers 240 to 370 above the card's bottom edge: over the buttons, which end at 200,
// and under the question, which stops at 400.
constexpr engine::Vector2 kFieldAt{0, 240}, kFieldSize{880, 130};
constexpr float kFieldFontSize = 56;
}  // namespace

std::unique_ptr<engine::GameObject> InputDialogTemplate::Build(const TemplateContext& ctx) {
  auto root = PanelParts::ModalRoot("InputDialog");
  auto* dialog = root->AddComponent<InputDialog>();
  const ConfirmDialogTemplate::Card card = ConfirmDialogTemplate::CardWithButtons(root.get(), ctx);
  dialog->btnOk = card.ok;
  dialog->btnCancel = card.cancel;
  engine::GameObject* area = UiFactory::CreateObject("TextArea", card.card);
  TemplateKit::Stretch(area, kTextArea);
  dialog->infoText = ConfirmDialogTemplate::InfoText(area, ctx);
  engine::InputField* field = UiFactory::CreateInputField("InputField", card.card, "", InterfaceArt::Panel());
  UiFactory::Place(field->gameObject(), {0.5f, 0}, {0.5f, 0}, kFieldAt, kFieldSize, {0.5f, 0});
  // Without a text component the field is kept and only the font size is skipped.
  if (engine::Text* t = field->textComponent.get()) t->fontSize = kFieldFontSize;
  dialog->inputField = field;
  return root;
}

}  // namespace plateful
