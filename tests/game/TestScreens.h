#pragma once
// A stand-in for a mini-game screen, which is not built yet; it adds nothing to ScreenBase. The
// start screen, the menu and the journal are the real ones.

#include "game/screens/Journal.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/StartScreen.h"

namespace plateful::testing {

using Journal = ::plateful::Journal;
// A mini-game screen.
class FoodSorter : public ScreenBase {
  PLATEFUL_COMPONENT(FoodSorter, ScreenBase)
};

}  // namespace plateful::testing
