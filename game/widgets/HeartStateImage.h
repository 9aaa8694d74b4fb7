#pragma once
// Marks a face picture of the heart mascot; the object's name is the face it shows
// ("Neutral", "Happy", "Sad"). The heart switches on the one picture of its face.

#include "engine/core/Component.h"

namespace plateful {

class HeartStateImage : public engine::Component {
  PLATEFUL_COMPONENT(HeartStateImage, engine::Component)
};

}  // namespace plateful
