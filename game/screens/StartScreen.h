#pragma once
// The bottom of the screen stack for the whole run: its one button opens the mini-game menu,
// its greeting is shown again each time the child comes back, and closing it quits the app.
// The top bar's settings button is hidden while it is on.

#include "engine/core/Ref.h"
#include "game/screens/ScreenBase.h"

namespace engine {
class Text;
}

namespace plateful {

class StartScreen : public ScreenBase {
  PLATEFUL_COMPONENT(StartScreen, ScreenBase)

  // Set each time the screen is switched on; cleared by the next frame step.
  bool firstUpdateSinceEnable = false;
  // The start button's caption, where the button's picture carries no word of its own: the
  // language table's btnStart, filled in when the screen starts.
  engine::Ref<engine::Text> startCaption;

  // The "FirstTime" greeting during the very first view, the ordinary one after.
  void ShowStartSpeechBubble() override;
  // Quits the app: nothing is logged, popped or saved. A replayed start screen (the log player
  // runs) closes like any screen.
  void Close() override;

  void VisitRefs(engine::RefVisitor& v) { v(startCaption); }

 protected:
  // Once: the base start, the start button's caption, then the first button opens the menu.
  void Start() override;
  // Each time on: counts the view, hides the settings button, greets at the next frame.
  void OnEnable() override;
  // Each time off (a screen above it): shows the settings button again.
  void OnDisable() override;
  // Every frame: active time, and the greeting after each switch-on.
  void Update() override;
};

}  // namespace plateful
