#pragma once
// Stand-ins for the screen classes that go-home, the reset and the start-up look for by name.
// They add nothing to ScreenBase; the real classes replace them once the screens are built.

#include "game/screens/ScreenBase.h"

namespace plateful::testing {

class StartScreen : public ScreenBase {
  PLATEFUL_COMPONENT(StartScreen, ScreenBase)
};
class MenuMiniGame : public ScreenBase {
  PLATEFUL_COMPONENT(MenuMiniGame, ScreenBase)
};
class Journal : public ScreenBase {
  PLATEFUL_COMPONENT(Journal, ScreenBase)
};
// A mini-game screen.
class FoodSorter : public ScreenBase {
  PLATEFUL_COMPONENT(FoodSorter, ScreenBase)
};

}  // namespace plateful::testing
