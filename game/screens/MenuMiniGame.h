#pragma once
// The mini-game menu: a button per game with its name, best stars, record and lock. Its
// buttons refresh whenever they are switched on, so returning from a game shows the new state.
// A tap on a locked game answers with a sound and a bubble line saying what opens it; a game
// that has opened is cheered the first time the menu shows it (remembered in the game state).

#include <string_view>

#include "engine/core/Ref.h"
#include "game/screens/ScreenBase.h"
#include "game/widgets/AudioControl.h"

namespace engine {
class Text;
}

namespace plateful {

class MiniGameButtonPanel;

class MenuMiniGame : public ScreenBase {
  PLATEFUL_COMPONENT(MenuMiniGame, ScreenBase)

  static constexpr std::string_view evtLockedGameTap = "lockedGameTap";
  static constexpr std::string_view evtNewGameOpen = "newGameOpen";

  engine::Ref<MiniGameButtonPanel> miniGameButtonPanel;
  // Played on a tap on a locked game.
  AudioControl::Clip sfxLocked;
  // The menu's title: its screen texts' prettyName, filled in when the screen starts.
  engine::Ref<engine::Text> title;

  // The top screen of the stack is a menu (uploads and the test menu act only then).
  static bool isOnTop();
  // Refreshes the menu's buttons when the menu is on top (after the test menu's switches).
  static void TryRefresh();

  void Rebuild() override;
  void SetGraphicAlternative(GraphicAlternative alt) override;
  // Called by a locked game's button when tapped: logs "lockedGameTap" (the game), plays
  // sfxLocked and puts what opens the game in the bubble.
  void OnLockedGameTap(std::string_view typeName);
  // The first open game that has never been played nor cheered; "" when there is none.
  static std::string NewlyOpenGame();
  // Consumes its own records; the bubble's records replay what it said.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  void PreparePlayback() override {
    Super::PreparePlayback();
    playback_ = true;
  }

  void VisitRefs(engine::RefVisitor& v) {
    v(miniGameButtonPanel);
    v(title);
  }

 protected:
  // Once: the base start, then the title and the cheer for a newly opened game.
  void Start() override;
  // Each time the menu is switched on after its start (a game above it closed): the cheer.
  void OnEnable() override;

 private:
  void Refresh();
  // Cheers NewlyOpenGame, if any: logs "newGameOpen" (the game), plays the win sound, puts the
  // game's name in the bubble, makes its button pulse, and remembers it in the game state.
  void CelebrateNewGame();

  bool started_ = false;
  bool playback_ = false;
};

}  // namespace plateful
