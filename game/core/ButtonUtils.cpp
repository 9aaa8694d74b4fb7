/*
 * Clears a button's code-added listeners before adding the new one, so repeated calls do not stack
 * actions; a null button is ignored.
 */
#include "game/core/ButtonUtils.h"

#include "engine/ui/Button.h"

namespace plateful {

void ButtonUtils::SetButtonClickAction(engine::Button* btn, std::function<void()> action) {
  if (!btn) return;
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener(std::move(action));
}

}  // namespace plateful
