#include "game/screens/ConfirmDialog.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/state/GameState.h"

namespace plateful {

ConfirmDialog* ConfirmDialog::Show(const std::string& info, Callback callback) {
  ConfirmDialog* dialog = LoadInstance<ConfirmDialog>();
  Init(dialog, info, std::move(callback));
  return dialog;
}

void ConfirmDialog::Init(ConfirmDialog* dialog, const std::string& info, Callback callback) {
  if (!dialog) return;
  dialog->callback = std::move(callback);
  // The parts its template did not set, by name.
  if (!dialog->infoText) dialog->infoText = Utils::GetChildComponentByName<engine::Text>(dialog, "InfoText", true);
  if (engine::Text* t = dialog->infoText.get()) t->SetText(info);
  if (!dialog->btnOk) dialog->btnOk = Utils::GetChildComponentByName<engine::Button>(dialog, "ButtonOk", true);
  if (!dialog->btnCancel) {
    dialog->btnCancel = Utils::GetChildComponentByName<engine::Button>(dialog, "ButtonCancel", true);
  }
  // The dialog is destroyed by its own Close, so the buttons cannot outlive it.
  for (engine::Button* b : {dialog->btnOk.get(), dialog->btnCancel.get()}) {
    Utils::SetButtonClickAction(b, [dialog, b] {
      dialog->result = b == dialog->btnOk.get();
      dialog->Close();
    });
  }
  const bool asks = dialog->callback != nullptr;
  if (engine::Button* cancel = dialog->btnCancel.get()) cancel->gameObject()->SetActive(asks);
  // A plain message's only button stands in the middle.
  if (engine::Button* ok = dialog->btnOk.get(); ok && !asks) {
    engine::RectTransform& t = ok->gameObject()->transform();
    t.SetAnchoredPosition({0, t.anchoredPosition().y});
  }
}

void ConfirmDialog::Close() {
  // Taken first: the panel is gone once closed, and a second Close must not report again.
  Callback done = std::move(callback);
  callback = nullptr;
  Super::Close();
  if (done) done(result);
}

void ConfirmDialog::InstallResetConfirmation() {
  GameState::SetConfirmDialog([](std::string_view text, std::function<void(bool)> onClosed) {
    if (!Show(std::string(text), onClosed) && onClosed) onClosed(false);
  });
}

void ConfirmDialog::ShowOutcome(const std::string& text) {
  if (engine::Button* ok = btnOk.get()) {
    ok->gameObject()->SetActive(true);
    engine::RectTransform& t = ok->gameObject()->transform();
    t.SetAnchoredPosition({0, t.anchoredPosition().y});
  }
  if (engine::Text* t = infoText.get()) t->SetText(text);
}

}  // namespace plateful
