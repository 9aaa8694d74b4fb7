#pragma once
// A modal question with OK and Cancel: the callback learns which one closed it (false also for
// the back key). Without a callback the dialog is a plain message with only OK.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/screens/ModalFullScreenPanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace plateful {

class ConfirmDialog : public ModalFullScreenPanel {
  PLATEFUL_COMPONENT(ConfirmDialog, ModalFullScreenPanel)

  using Callback = std::function<void(bool ok)>;

  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Button> btnOk;
  engine::Ref<engine::Button> btnCancel;
  bool result = false;
  Callback callback;

  // Opens "Prefabs/ConfirmDialog"; nullptr (with an error in the debug log) when it cannot.
  static ConfirmDialog* Show(const std::string& info, Callback callback);

  // Makes this dialog the game state's reset confirmation. The scene calls it once it is built.
  static void InstallResetConfirmation();
  // Ends a dialog that showed progress without buttons: `text` and the OK button alone, in the
  // middle.
  void ShowOutcome(const std::string& text);

  // Called by OK, Cancel and the back key: closes the panel, then reports `result`.
  void Close() override;

  void VisitRefs(engine::RefVisitor& v) {
    v(infoText);
    v(btnOk);
    v(btnCancel);
  }

 protected:
  // The steps after loading, shared with the scrolling variant.
  static void Init(ConfirmDialog* dialog, const std::string& info, Callback callback);
};

}  // namespace plateful
