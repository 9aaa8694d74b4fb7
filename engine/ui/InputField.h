#pragma once
// InputField: one line of editable text. A tap selects it (the event system then sends it the
// keyboard and the platform's text input) and puts the caret at the end; typing inserts at the
// caret, Backspace and Delete remove a character, Left/Right/Home/End move the caret. Return,
// Escape, or selecting something else ends the edit: onEndEdit gets the text. onValueChanged
// follows every change made by typing or SetText.
//
// The text shows in `textComponent` (rich text off, so what is typed shows as typed); while the
// field is empty, `placeholder` shows instead. The caret is a thin bar drawn by the field's own
// graphic while it is focused, blinking on the frame clock.

#include <string>

#include "engine/input/KeyboardHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
  PLATEFUL_COMPONENT(InputField, Selectable)

  InputField() = default;
  InputField(const InputField& other);

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  // Characters (code points) at most; 0: no limit.
  int characterLimit = 0;
  Color caretColor{0.1f, 0.1f, 0.1f, 1};

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  // Caret position in code points from the start.
  int caretPosition() const { return caret_; }
  // Where the caret bar is, in the text component's own space (for drawing and tests).
  Rect CaretRect() const;

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view text) override;
  void OnKeyPress(Key key) override;

  void VisitRefs(RefVisitor& v) {
    v(textComponent);
    v(placeholder);
    onValueChanged.VisitRefs(v);
    onEndEdit.VisitRefs(v);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(std::string text, bool notify);
  void EndEdit();
  void ShowText();

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
