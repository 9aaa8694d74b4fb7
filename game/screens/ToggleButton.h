#pragma once
// A two-state picture button (the settings panel's music and sound switches): the image on the
// button's own object shows `spriteTrue` or `spriteFalse`. A tap only clicks; whoever owns the
// switch decides the new state, so the picture always follows the saved preference.

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace engine {
class Image;
}

namespace plateful {

class ToggleButton : public engine::Button {
  PLATEFUL_COMPONENT(ToggleButton, engine::Button)

  engine::Sprite spriteTrue;
  engine::Sprite spriteFalse;

  engine::Image* img() const;
  bool state() const { return state_; }
  void SetState(bool state);
  void Toggle() { SetState(!state_); }

 private:
  bool state_ = false;
};

}  // namespace plateful
