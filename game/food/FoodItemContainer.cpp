#include "game/food/FoodItemContainer.h"

// Everything of the class is in its header.
