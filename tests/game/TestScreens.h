#pragma once
// The screens the game tests drive: the start screen, the menu, the journal and the food sorter
// are the real ones.

#include "game/minigames/foodsorter/FoodSorter.h"
#include "game/screens/Journal.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/StartScreen.h"

namespace plateful::testing {

using Journal = ::plateful::Journal;
using FoodSorter = ::plateful::FoodSorter;

}  // namespace plateful::testing
