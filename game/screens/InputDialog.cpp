/*
 * Asks for a line of text in a modal panel and reports the answer through a callback. Show loads
 * the dialog, finds its parts and wires the buttons; each button sets the result first and then
 * calls Close, which delivers it. A dialog closed without either button reports the result's
 * initial state, which is no text.
 */
#include "game/screens/InputDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"

namespace plateful {

InputDialog* InputDialog::Show(const std::string& info, Callback callback) {
  InputDialog* dialog = LoadInstance<InputDialog>();
  if (!dialog) return nullptr;
  dialog->callback = std::move(callback);
  // The parts its template did not set, by name.
  if (!dialog->infoText) dialog->infoText = Utils::GetChildComponentByName<engine::Text>(dialog, "InfoText", true);
  if (!dialog->inputField) {
    dialog->inputField = Utils::GetChildComponentByName<engine::InputField>(dialog, "InputField", true);
  }
  if (!dialog->btnOk) dialog->btnOk = Utils::GetChildComponentByName<engine::Button>(dialog, "ButtonOk", true);
  if (!dialog->btnCancel) {
    dialog->btnCancel = Utils::GetChildComponentByName<engine::Button>(dialog, "ButtonCancel", true);
  }
  Utils::SetButtonClickAction(dialog->btnOk.get(), [dialog] {
    engine::InputField* field = dialog->inputField.get();
    dialog->result = field ? field->text() : std::string();
    dialog->Close();
  });
  Utils::SetButtonClickAction(dialog->btnCancel.get(), [dialog] {
    dialog->result.reset();
    dialog->Close();
  });
  if (engine::InputField* field = dialog->inputField.get()) field->SetTextWithoutNotify("");
  if (engine::Text* t = dialog->infoText.get()) t->SetText(info);
  return dialog;
}

void InputDialog::Close() {
  Callback done = std::move(callback);
  // A moved-from function has no guaranteed state, so it is emptied explicitly; a second Close
  // then finds no callback and reports nothing.
  callback = nullptr;
  Super::Close();
  if (done) done(result);
}

}  // namespace plateful
