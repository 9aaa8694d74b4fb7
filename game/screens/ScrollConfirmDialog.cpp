/*
 * Loads a dialog of its own class, then passes text and callback to the inherited Init.
 */
#include "game/screens/ScrollConfirmDialog.h"

namespace plateful {

ScrollConfirmDialog* ScrollConfirmDialog::Show(const std::string& info, Callback callback) {
  ScrollConfirmDialog* dialog = LoadInstance<ScrollConfirmDialog>();
  Init(dialog, info, std::move(callback));
  return dialog;
}

}  // namespace plateful
