/*
 * Passes this object's current position and direction to the shared arrow.
 */
#include "game/widgets/ArrowTarget.h"

namespace plateful {

void ArrowTarget::ShowArrow(bool hideArrowWhenItsDone) {
  Arrow::Show(transform().position(), direction, hideArrowWhenItsDone);
}

}  // namespace plateful
