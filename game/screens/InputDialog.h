#pragma once
// A modal line of text input with OK and Cancel. The callback gets the text on OK (empty when
// nothing was typed) and nothing on Cancel or the back key, so the two can be told apart.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/screens/ModalFullScreenPanel.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace plateful {

class InputDialog : public ModalFullScreenPanel {
  PLATEFUL_COMPONENT(InputDialog, ModalFullScreenPanel)

  using Callback = std::function<void(const std::optional<std::string>& text)>;

  Callback callback;
  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Button> btnOk;
  engine::Ref<engine::Button> btnCancel;
  std::optional<std::string> result;

  // Opens "Prefabs/InputDialog" with an empty field; nullptr (with an error) when it cannot.
  static InputDialog* Show(const std::string& info, Callback callback);

  // Called by OK, Cancel and the back key: closes the panel, then reports `result`.
  void Close() override;

  void VisitRefs(engine::RefVisitor& v) {
    v(infoText);
    v(inputField);
    v(btnOk);
    v(btnCancel);
  }
};

}  // namespace plateful
