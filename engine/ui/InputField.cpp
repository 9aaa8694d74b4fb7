/*
 * Keeps the edited text as UTF-8 in text_ and the caret as a code point index, decoding to code
 * points for each edit and encoding the result again. Typing, deleting and SetText all end in
 * Apply, which cleans and limits the text, stores it, refreshes the display through ShowText and
 * then notifies. Focus starts in OnSelect and ends in EndEdit, and both update focused_ before
 * calling ShowText, which reads it. The caret bar is a separate component that ShowText adds to
 * the text object.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputFieldCaret.h"

namespace engine {
namespace {

// The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3 A9.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// One line: line breaks and other control characters typed or pasted are dropped.
std::u32string Printable(std::u32string text) {
  // Tabs go as well, being below 0x20.
  text.erase(std::remove_if(text.begin(), text.end(), [](char32_t c) { return c < 0x20 || c == 0x7F; }), text.end());
  return text;
}

}  // namespace

// focused_ is left out, so a copy of a field being edited starts unfocused, with the same text and
// caret.
InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      characterLimit(other.characterLimit),
      caretColor(other.caretColor),
      text_(other.text_),
      caret_(other.caret_) {}

void InputField::OnEnable() {
  Super::OnEnable();
  ShowText();
}

void InputField::OnDisable() {
  // Disabling a focused field ends the edit first, so onEndEdit still fires with the text typed so
  // far.
  if (focused_) EndEdit();
  Super::OnDisable();
}

void InputField::SetText(std::string text) { Apply(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

// Callers that move the caret set it before calling, as it is clamped here against the new length.
// Text that comes out unchanged after cleaning returns early without an event. Listeners run last,
// when text_ and the display already hold the new value.
void InputField::Apply(std::string text, bool notify) {
  std::u32string chars = Printable(DecodeUtf8(text));
  if (characterLimit > 0 && chars.size() > static_cast<size_t>(characterLimit))
    chars.resize(static_cast<size_t>(characterLimit));
  std::string clean = EncodeUtf8(chars);
  caret_ = std::clamp(caret_, 0, static_cast<int>(chars.size()));
  if (clean == text_) return;
  text_ = std::move(clean);
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  if (Text* t = textComponent.get()) {
    t->richText = false;
    t->SetText(text_);
    // The caret is added once, and only when the text object is in a scene; until then each later
    // ShowText tries again.
    if (!t->GetComponent<InputFieldCaret>() && t->gameObject()->scene()) {
      auto* caret = t->gameObject()->AddComponent<InputFieldCaret>();
      if (caret) {
        caret->field = this;
        caret->raycastTarget = false;
      }
    }
  }
  // Focus alone hides the placeholder, even while the field is still empty.
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
}

Rect InputField::CaretRect() const {
  const Text* t = textComponent.get();
  if (!t) return {};
  const Rect r = t->transform().rect();
  const std::u32string chars = DecodeUtf8(text_);
  const std::string before = EncodeUtf8(std::u32string_view(chars).substr(0, static_cast<size_t>(caret_)));
  TextSettings settings = t->Settings(1);
  // Measured as one unwrapped plain line, since the width up to the caret is what gives its x.
  settings.wrap = false;
  settings.richText = false;
  const float width = before.empty() ? 0 : TextLayout::PreferredSize(Resources::Fonts(), before, settings).x;
  const float lineHeight = t->fontSize * 1.2f;
  float x = r.x + width;
  if (t->alignment == TextAlign::Center || t->alignment == TextAlign::Right) {
    // Centred and right-aligned text starts at a place that depends on its full length, so the
    // whole text is measured too.
    const float total = text_.empty() ? 0 : TextLayout::PreferredSize(Resources::Fonts(), text_, settings).x;
    const float start = t->alignment == TextAlign::Center ? r.x + (r.width - total) / 2 : r.xMax() - total;
    x = start + width;
  }
  // y points up here, so top is the line's upper edge. For Middle, a height of 60 from y 0 and a
  // line of 24 give top 42, and the bar spans 18 to 42.
  float top = r.yMax();
  if (t->verticalAlignment == VerticalAlign::Middle) top = r.y + (r.height + lineHeight) / 2;
  if (t->verticalAlignment == VerticalAlign::Bottom) top = r.y + lineHeight;
  return Rect(x, top - lineHeight, std::max(2.0f, t->fontSize * 0.08f), lineHeight);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  OnSelect();
}

void InputField::OnSelect() {
  // A tap on a field already being edited returns here, so the caret stays where it is.
  if (!isActiveAndEnabled() || !IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = static_cast<int>(DecodeUtf8(text_).size());
  ShowText();
}

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

void InputField::EndEdit() {
  // Cleared first, so that a deselect arriving after Return finds the field unfocused and doesn't
  // send onEndEdit twice.
  focused_ = false;
  ShowText();
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view text) {
  if (!focused_ || !IsInteractable()) return;
  std::u32string chars = DecodeUtf8(text_);
  std::u32string typed = Printable(DecodeUtf8(text));
  if (characterLimit > 0) {
    // The typed text is trimmed, not the result, because Apply would cut from the end. With limit
    // 5, "abcd" and the caret at 1, typing "xy" gives "axbcd"; trimming afterwards would lose the
    // "d". Text already over the limit leaves no room instead of wrapping below zero.
    const size_t room = chars.size() < static_cast<size_t>(characterLimit) ? characterLimit - chars.size() : 0;
    if (typed.size() > room) typed.resize(room);
  }
  if (typed.empty()) return;
  const size_t at = static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(chars.size())));
  chars.insert(at, typed);
  caret_ = static_cast<int>(at + typed.size());
  Apply(EncodeUtf8(chars), true);
}

void InputField::OnKeyPress(Key key) {
  if (!focused_) return;
  std::u32string chars = DecodeUtf8(text_);
  const int length = static_cast<int>(chars.size());
  caret_ = std::clamp(caret_, 0, length);
  switch (key) {
    case Key::Backspace:
      if (caret_ > 0) {
        chars.erase(static_cast<size_t>(caret_ - 1), 1);
        // Moved before Apply so that onValueChanged listeners see the caret that matches the new
        // text.
        --caret_;
        Apply(EncodeUtf8(chars), true);
      }
      break;
    case Key::Delete:
      if (caret_ < length) {
        chars.erase(static_cast<size_t>(caret_), 1);
        Apply(EncodeUtf8(chars), true);
      }
      break;
    case Key::Left:
      caret_ = std::max(0, caret_ - 1);
      break;
    case Key::Right:
      caret_ = std::min(length, caret_ + 1);
      break;
    case Key::Home:
      caret_ = 0;
      break;
    case Key::End:
      caret_ = length;
      break;
    case Key::Return:
    // Escape keeps the typed text just as Return does; nothing is rolled back.
    case Key::Escape:
      EndEdit();
      break;
    default:
      break;
  }
}

}  // namespace engine
