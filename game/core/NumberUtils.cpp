/*
 * Rounds by scaling with a power of ten, rounding to a whole number and scaling back.
 */
#include "game/core/NumberUtils.h"

#include <cmath>

namespace plateful {

float NumberUtils::RoundToPresicion(float f, int decimalCnt) {
  const float scale = static_cast<float>(std::pow(10.0f, static_cast<float>(decimalCnt)));
  const float x = f * scale;
  const float whole = std::trunc(x);
  const float fraction = x - whole;
  float rounded;
  if (x >= 0 && fraction == 0.5f) {
    rounded = std::fmod(whole, 2.0f) == 0 ? whole : whole + 1;
  } else if (x < 0 && fraction == -0.5f) {
    // `whole` is cut towards zero, so an odd one steps away from zero to reach the even neighbour:
    // -3.5 gives -4, while -2.5 stays at -2.
    rounded = std::fmod(whole, 2.0f) == 0 ? whole : whole - 1;
  } else {
    rounded = x >= 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
  }
  return rounded / scale;
}

}  // namespace plateful
