/*
 * Derives a canvas scale by blending the width and height ratios as logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vector2 pixels) const {
  if (!(pixels.x > 0) || !(pixels.y > 0) || !(referenceResolution.x > 0) || !(referenceResolution.y > 0)) {
    return 1;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(pixels.x / referenceResolution.x);
  const float logHeight = std::log2(pixels.y / referenceResolution.y);
  // Ratios of 2 and 0.5 at match 0.5 average to log 0, so scale 1.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
