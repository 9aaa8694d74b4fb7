#pragma once
// The interfaces of objects that take the keyboard: a pointer down selects the nearest object
// with an ISelectHandler above the hit (and deselects the one before); keys and typed text go
// to the selected object.

#include <string_view>

#include "engine/input/Input.h"

namespace engine {

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  // Called when the object becomes the selected one.
  virtual void OnSelect() = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  // Called when another object (or none) becomes the selected one.
  virtual void OnDeselect() = 0;
};

class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  // Called on the selected object for typed text (UTF-8, from the platform's text input).
  virtual void OnTextInput(std::string_view text) = 0;
  // Called on the selected object for each key press, key repeats included.
  virtual void OnKeyPress(Key key) = 0;
};

}  // namespace engine
