#pragma once
// The confirm dialog with a long text in a scroll view (the information text); only its
// template differs.

#include "game/screens/ConfirmDialog.h"

namespace plateful {

class ScrollConfirmDialog : public ConfirmDialog {
  PLATEFUL_COMPONENT(ScrollConfirmDialog, ConfirmDialog)

  // Opens "Prefabs/ScrollConfirmDialog"; nullptr (with an error in the debug log) when it cannot.
  static ScrollConfirmDialog* Show(const std::string& info, Callback callback);
};

}  // namespace plateful
