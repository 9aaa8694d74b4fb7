/*
 * Draws the heart's faces by formula. Face has the supersampler ask for a colour at points of the
 * picture and maps each point to the heart's plane, where ColourAt paints in layers: a later shape
 * overwrites an earlier one, so the red comes first and the mouth last.
 */
#include "game/templates/HeartFallbackArt.h"

#include <cmath>

#include "engine/render/Supersampler.h"

namespace plateful {
namespace {

struct Rgb {
  float r, g, b;
};
constexpr Rgb kRed{0.90f, 0.22f, 0.27f};
constexpr Rgb kInk{0.16f, 0.10f, 0.14f};
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kCheek{0.98f, 0.55f, 0.60f};

// The heart curve (x² + y² - 1)³ = x²y³, negative inside: (0, 0) gives -1, while (0, 1.2) gives
// about 0.085 and is outside.
bool InHeart(float x, float y) {
  const float a = x * x + y * y - 1;
  return a * a * a - x * x * y * y * y <= 0;
}

bool InDisc(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The stroke is twice `halfWidth` thick, half on each side of the radius.
bool InRing(float x, float y, float cx, float cy, float r, float halfWidth) {
  const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
  return std::fabs(d - r) <= halfWidth;
}

// The colour at a point of the heart's plane (x right, y up, the heart about -1.2 .. 1.2), or
// nothing outside the heart.
bool ColourAt(Heart::State state, float x, float y, Rgb& out) {
  if (!InHeart(x, y)) return false;
  out = kRed;
  for (float side : {-1.0f, 1.0f}) {
    const float ex = 0.36f * side, ey = 0.22f;
    if (state == Heart::State::Happy && InDisc(x, y, 0.58f * side, -0.1f, 0.12f)) out = kCheek;
    if (InDisc(x, y, ex, ey, 0.14f)) out = kInk;
    if (InDisc(x, y, ex + 0.05f, ey + 0.05f, 0.045f)) out = kWhite;
    // Sad brows rise towards the middle.
    if (state == Heart::State::Sad) {
      // Multiplying by `side` mirrors the slope: for the left eye the inner end, bx = 0.14, lies
      // at ey + 0.275 and the outer end at ey + 0.205.
      const float bx = x - ex, by = y - (ey + 0.24f - 0.25f * bx * side);
      if (std::fabs(bx) <= 0.14f && std::fabs(by) <= 0.03f) out = kInk;
    }
  }
  switch (state) {
    case Heart::State::Happy:
      // The smile is the lower part of a ring; the sad mouth below is the upper part of a ring
      // centred further down.
      if (y < -0.12f && InRing(x, y, 0, 0.02f, 0.34f, 0.05f)) out = kInk;
      break;
    case Heart::State::Sad:
      if (y > -0.52f && InRing(x, y, 0, -0.64f, 0.32f, 0.05f)) out = kInk;
      break;
    case Heart::State::Neutral:
      if (std::fabs(x) <= 0.24f && std::fabs(y + 0.3f) <= 0.045f) out = kInk;
      break;
  }
  return true;
}

}  // namespace

std::shared_ptr<engine::Texture> HeartFallbackArt::Face(Heart::State state, int size) {
  const float n = static_cast<float>(size);
  return engine::Supersampler::Shade(size, size, [state, n](engine::Vector2 p) {
    Rgb c{};
    // Picture y runs down, so it is flipped. The plane seen is 2.5 wide and high: x from -1.25 to
    // 1.25, y from 1.4 at the top to -1.1 at the bottom, shifted because the heart reaches higher
    // above 0 than below it.
    if (!ColourAt(state, (p.x / n - 0.5f) * 2.5f, (0.56f - p.y / n) * 2.5f, c)) return engine::Color::Clear();
    return engine::Color(c.r, c.g, c.b);
  });
}

}  // namespace plateful
