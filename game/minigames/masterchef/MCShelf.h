#pragma once
// The shelf of the master chef: the foods the child takes copies from, laid out in rows of
// colCnt cells from the right edge leftwards and from the bottom row upwards. Each food stands on
// its cell's bottom line: it is lowered by the share of its picture below its visible part.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace plateful {

class MCShelf : public engine::Component {
  PLATEFUL_COMPONENT(MCShelf, engine::Component)

  engine::Vector2 cellSize{125, 125};
  engine::Vector2 spacing{22, 47};
  int colCnt = 4;

  // Lays out every food item below the shelf, through the logging setters: in a random order
  // when `random`, else in hierarchy order.
  void ArrangeItems(bool random);
};

}  // namespace plateful
