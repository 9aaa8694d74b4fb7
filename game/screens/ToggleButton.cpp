/*
 * Keeps the two-state value and matches the picture to it; without an Image only the value
 * changes.
 */
#include "game/screens/ToggleButton.h"

#include "engine/ui/Image.h"

namespace plateful {

engine::Image* ToggleButton::img() const { return gameObject()->GetComponent<engine::Image>(); }

void ToggleButton::SetState(bool state) {
  state_ = state;
  if (engine::Image* image = img()) image->sprite = state ? spriteTrue : spriteFalse;
}

}  // namespace plateful
