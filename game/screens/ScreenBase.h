#pragma once
// The base of every screen: the part the stack, the template store and go-home need. A screen
// pushes itself onto the ScreenStack in its start step and Close pops and destroys it.
// The rest of a screen's life (its log records, view counts, tasks, start text) is built on
// top of this by the screens themselves.

#include <string>

#include "engine/core/Component.h"
#include "game/core/GraphicAlternative.h"

namespace plateful {

class ScreenBase : public engine::Component {
  PLATEFUL_COMPONENT(ScreenBase, engine::Component)

  // Called to leave the screen (its close button, the back key, go-home, a reset): takes it off
  // the stack and destroys it at the end of the frame. Overrides call the base version last.
  virtual void Close();
  // Called by GameControl::SetGraphicAlternative for every screen template when the art set is
  // switched while authoring. The base keeps nothing that depends on the art set.
  virtual void SetGraphicAlternative(GraphicAlternative alt);

  // The last speech text this screen showed without a time limit; a tap on the heart shows it
  // again.
  std::string lastSpeechBubbleText;

 protected:
  // Start step: the screen goes on top of the stack.
  void Start() override;
};

}  // namespace plateful
