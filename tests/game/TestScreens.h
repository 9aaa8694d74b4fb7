#pragma once
// Stand-ins for screen classes that are not built yet (the journal, a mini-game); they add
// nothing to ScreenBase. The start screen and the menu are the real ones.

#include "game/screens/MenuMiniGame.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/StartScreen.h"

namespace plateful::testing {

class Journal : public ScreenBase {
  PLATEFUL_COMPONENT(Journal, ScreenBase)
};
// A mini-game screen.
class FoodSorter : public ScreenBase {
  PLATEFUL_COMPONENT(FoodSorter, ScreenBase)
};

}  // namespace plateful::testing
