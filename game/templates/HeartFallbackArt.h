#pragma once
// A drawn stand-in for the heart's face pictures when the art set has none: a red heart with
// eyes and a smiling, straight or sad mouth.

#include <memory>

#include "engine/render/Texture.h"
#include "game/widgets/Heart.h"

namespace plateful {

class HeartFallbackArt {
 public:
  static std::shared_ptr<engine::Texture> Face(Heart::State state, int size = 256);
};

}  // namespace plateful
