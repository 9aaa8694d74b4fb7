#pragma once
// The mini-game menu: a button per game with its name, best stars, record and lock. Its
// buttons refresh whenever they are switched on, so returning from a game shows the new state.

#include "engine/core/Ref.h"
#include "game/screens/ScreenBase.h"

namespace engine {
class Text;
}

namespace plateful {

class MiniGameButtonPanel;

class MenuMiniGame : public ScreenBase {
  PLATEFUL_COMPONENT(MenuMiniGame, ScreenBase)

  engine::Ref<MiniGameButtonPanel> miniGameButtonPanel;
  // The menu's title: its screen texts' prettyName, filled in when the screen starts.
  engine::Ref<engine::Text> title;

  // The top screen of the stack is a menu (uploads and the test menu act only then).
  static bool isOnTop();
  // Refreshes the menu's buttons when the menu is on top (after the test menu's switches).
  static void TryRefresh();

  void Rebuild() override;
  void SetGraphicAlternative(GraphicAlternative alt) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(miniGameButtonPanel);
    v(title);
  }

 protected:
  // Once: the base start, then the title.
  void Start() override;

 private:
  void Refresh();
};

}  // namespace plateful
