#pragma once
// The star row of the result panel: an image showing the art set's picture for a star count.

#include "engine/core/Component.h"

namespace plateful {

class ResultStarsDisplay : public engine::Component {
  PLATEFUL_COMPONENT(ResultStarsDisplay, engine::Component)

  // The image on this object shows Graphics/Interface/Stars/<art set>/Stars<cnt>; without that
  // picture it is left without a sprite. A negative count changes nothing.
  void SetStarCnt(int cnt);
};

}  // namespace plateful
