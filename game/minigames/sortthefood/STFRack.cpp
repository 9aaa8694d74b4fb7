#include "game/minigames/sortthefood/STFRack.h"

// Everything of the class is in its header.
