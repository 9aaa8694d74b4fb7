#pragma once
// Marks the beam of a balance scale, the part that tilts. No state.

#include "engine/core/Component.h"

namespace plateful {

class ScaleBalance : public engine::Component {
  PLATEFUL_COMPONENT(ScaleBalance, engine::Component)
};

}  // namespace plateful
