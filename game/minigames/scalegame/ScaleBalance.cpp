#include "game/minigames/scalegame/ScaleBalance.h"

// Everything of the class is in its header.
