#pragma once
// A button's one click action set from code.

#include <functional>

namespace engine {
class Button;
}

namespace plateful {

class ButtonUtils {
 public:
  // The button ends with exactly one code-added click handler, `action` (authored ones stay).
  static void SetButtonClickAction(engine::Button* btn, std::function<void()> action);
};

}  // namespace plateful
