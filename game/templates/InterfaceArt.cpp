/*
 * Draws interface icons, star rows and fades from formulas and holds the colour palette of each
 * art set. An icon is a function over the unit square that White turns into a plain white sprite,
 * and Rasterise puts off the drawing until the sprite is first shown. Finished sprites stay in
 * function statics or in the star row cache, so later calls share the first one's work.
 */
#include "game/templates/InterfaceArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/render/Supersampler.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiFactory.h"

namespace plateful {

namespace {

using Shape = std::function<float(float x, float y)>;  // coverage 0..1 at a point of the unit square

constexpr float kPi = 3.14159265f;

// A w × h sprite of `shade`, a colour at each point of the unit square (x right, y down), drawn
// when it is first shown (most of these stand in for pictures an art set brings).
engine::Sprite Rasterise(int w, int h, std::function<engine::Color(float, float)> shade) {
  // The function is stored and runs after this call has ended, so whatever `shade` captures must
  // live as long as the texture may still need drawing.
  return engine::Sprite(engine::Texture::Deferred(w, h, [w, h, shade = std::move(shade)](engine::Texture& t) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    t = std::move(*engine::Supersampler::Shade(w, h, [&](engine::Vector2 p) { return shade(p.x / fw, p.y / fh); }));
  }));
}

engine::Sprite White(int size, Shape shape) {
  return Rasterise(size, size, [shape = std::move(shape)](float x, float y) {
    // Any value above 0 counts as full cover, so a shape returning 0.5 is still solid; smooth
    // edges are left to the supersampler.
    return engine::Color(1, 1, 1, shape(x, y) > 0 ? 1.0f : 0.0f);
  });
}

// A five-pointed star with its top point up: even-odd test against its ten corners.
bool InStar(float x, float y, float cx, float cy, float outer) {
  std::array<engine::Vector2, 10> corners;
  // Corners lie 36 degrees apart, even ones on the outer radius and odd ones at 0.45 of it. Corner
  // 0 is straight above the centre, as y runs down.
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : outer * 0.45f;
    const float a = static_cast<float>(i) * kPi / 5;
    corners[static_cast<std::size_t>(i)] = {cx + r * std::sin(a), cy - r * std::cos(a)};
  }
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const engine::Vector2 a = corners[i], b = corners[j];
    // An edge counts when it spans the height y and crosses it to the right of x; an odd number of
    // crossings means inside. The first test also rules out level edges, so the division is never
    // by zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Clamps the point to the rectangle shrunk by `radius` and measures the distance to the result.
// Along the middle that distance stays within the radius, but at a sharp corner it is 1.41 times
// the radius, which cuts the corner round. The radius must be at most half the shorter side.
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float cx = std::fmax(x0 + radius, std::fmin(x, x1 - radius));
  const float cy = std::fmax(y0 + radius, std::fmin(y, y1 - radius));
  const float dx = x - cx, dy = y - cy;
  return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

}  // namespace

// Both lists fill Palette by position, so a field added or moved there must be changed in both.
// The palettes are statics, so the returned reference stays valid for drawing done later. Every
// value other than AltB gets the first one.
const InterfaceArt::Palette& InterfaceArt::PaletteOf(GraphicAlternative alt) {
  static const Palette a{engine::Color::FromBytes(255, 246, 228),
                         engine::Color::FromBytes(255, 226, 186),
                         engine::Color::FromBytes(38, 112, 214),
                         engine::Color::FromBytes(168, 176, 190),
                         engine::Color::FromBytes(240, 120, 40),
                         engine::Color::FromBytes(40, 44, 60),
                         engine::Color::White(),
                         engine::Color::FromBytes(255, 196, 20),
                         engine::Color::FromBytes(255, 255, 255, 150)};
  static const Palette b{engine::Color::FromBytes(230, 246, 238),
                         engine::Color::FromBytes(196, 232, 214),
                         engine::Color::FromBytes(22, 138, 120),
                         engine::Color::FromBytes(166, 184, 178),
                         engine::Color::FromBytes(214, 70, 110),
                         engine::Color::FromBytes(28, 52, 48),
                         engine::Color::White(),
                         engine::Color::FromBytes(255, 140, 60),
                         engine::Color::FromBytes(255, 255, 255, 150)};
  return alt == GraphicAlternative::AltB ? b : a;
}

const engine::Sprite& InterfaceArt::Panel() {
  static const engine::Sprite s = engine::UiFactory::RoundedPanelSprite(36);
  return s;
}

// Returns five stars with the first `cnt` filled: 3 fills stars 0 to 2, 0 or less fills none and 5
// or more fills all. One sprite is kept for each pair of count and art set.
engine::Sprite InterfaceArt::StarRow(int cnt, GraphicAlternative alt) {
  static std::map<std::pair<int, int>, engine::Sprite> cache;
  const auto key = std::make_pair(cnt, static_cast<int>(alt));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const Palette& p = PaletteOf(alt);
  const bool rounded = alt == GraphicAlternative::AltB;
  // `p` may be held by reference although the drawing comes later, because PaletteOf returns a
  // static.
  engine::Sprite s = Rasterise(320, 64, [&p, rounded, cnt](float x, float y) {
    // The limit of 4 keeps x = 1 in the last star, as 1 * 5 would give a sixth. For x = 0.5 the
    // star is 2 and its centre 0.5, so lx is 0.5, the middle of that star's square.
    const int i = std::min(4, static_cast<int>(x * 5));
    const float cx = (static_cast<float>(i) + 0.5f) / 5;
    // In the star's own square (the row is 5:1).
    const float lx = (x - cx) * 5 + 0.5f, ly = y;
    // Set B: fatter stars with their tips cut round.
    const bool inside = rounded ? InCircle(lx, ly, 0.5f, 0.54f, 0.44f) && InStar(lx, ly, 0.5f, 0.56f, 0.6f)
                                : InStar(lx, ly, 0.5f, 0.55f, 0.47f);
    if (!inside) return engine::Color(0, 0, 0, 0);
    return i < cnt ? p.star : p.starEmpty;
  });
  cache[key] = s;
  return s;
}

const engine::Sprite& InterfaceArt::PlayIcon() {
  static const engine::Sprite s = White(128, [](float x, float y) {
    // There is no right-hand limit: the sloping edges meet at about x = 0.76, which forms the tip.
    return (x > 0.28f && y > 0.2f + (x - 0.28f) * 0.62f && y < 0.8f - (x - 0.28f) * 0.62f) ? 1.0f : 0.0f;
  });
  return s;
}

const engine::Sprite& InterfaceArt::BookIcon() {
  static const engine::Sprite s = White(128, [](float x, float y) {
    const bool left = InRoundedRect(x, y, 0.1f, 0.22f, 0.47f, 0.82f, 0.05f);
    const bool right = InRoundedRect(x, y, 0.53f, 0.22f, 0.9f, 0.82f, 0.05f);
    // The text lines are cut out of both pages, so the background shows through them.
    const bool line =
        (std::fabs(y - 0.38f) < 0.025f || std::fabs(y - 0.5f) < 0.025f || std::fabs(y - 0.62f) < 0.025f) &&
        ((x > 0.17f && x < 0.4f) || (x > 0.6f && x < 0.83f));
    return (left || right) && !line ? 1.0f : 0.0f;
  });
  return s;
}

const engine::Sprite& InterfaceArt::CloseIcon() {
  static const engine::Sprite s = White(128, [](float x, float y) {
    // Each distance is 0 on one diagonal, so the two bands form the cross and the box trims their
    // ends.
    const float d1 = std::fabs((x - 0.5f) - (y - 0.5f)), d2 = std::fabs((x - 0.5f) + (y - 0.5f));
    const bool inBox = std::fabs(x - 0.5f) < 0.3f && std::fabs(y - 0.5f) < 0.3f;
    return inBox && (d1 < 0.09f || d2 < 0.09f) ? 1.0f : 0.0f;
  });
  return s;
}

const engine::Sprite& InterfaceArt::GearIcon() {
  static const engine::Sprite s = White(128, [](float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = std::atan2(dy, dx);
    // The cosine goes through eight periods in a full turn, which gives eight teeth reaching 0.42
    // with gaps at 0.33; the hole in the middle has radius 0.14.
    const float tooth = std::cos(a * 8) > 0.3f ? 0.42f : 0.33f;
    return r < tooth && r > 0.14f ? 1.0f : 0.0f;
  });
  return s;
}

const engine::Sprite& InterfaceArt::LockIcon() {
  static const engine::Sprite s = White(128, [](float x, float y) {
    const bool body = InRoundedRect(x, y, 0.2f, 0.45f, 0.8f, 0.9f, 0.08f);
    const float dx = x - 0.5f, dy = y - 0.45f;
    const float r = std::sqrt(dx * dx + dy * dy);
    // The ring is centred on the body's top edge at 0.45 and runs on to 0.47, so the shackle
    // overlaps the body and no gap shows.
    const bool shackle = y < 0.47f && r < 0.25f && r > 0.15f;
    const bool hole = InCircle(x, y, 0.5f, 0.64f, 0.06f) || (std::fabs(x - 0.5f) < 0.025f && y > 0.64f && y < 0.78f);
    return (body && !hole) || shackle ? 1.0f : 0.0f;
  });
  return s;
}

const engine::Sprite& InterfaceArt::ArrowIcon(bool up) {
  static const engine::Sprite upSprite = White(128, [](float x, float y) {
    // The head widens from its tip at 0.18 to half a width of 0.37 at 0.55; the shaft starts at
    // 0.5, inside the head, so the two join.
    const bool head = y > 0.18f && y < 0.55f && std::fabs(x - 0.5f) < (y - 0.18f) * 1.0f;
    const bool shaft = y >= 0.5f && y < 0.85f && std::fabs(x - 0.5f) < 0.11f;
    return head || shaft ? 1.0f : 0.0f;
  });
  static const engine::Sprite downSprite = White(128, [](float x, float y) {
    // The same arrow mirrored top to bottom; a change to one shape has to be made in the other
    // too.
    const float fy = 1 - y;
    const bool head = fy > 0.18f && fy < 0.55f && std::fabs(x - 0.5f) < (fy - 0.18f) * 1.0f;
    const bool shaft = fy >= 0.5f && fy < 0.85f && std::fabs(x - 0.5f) < 0.11f;
    return head || shaft ? 1.0f : 0.0f;
  });
  return up ? upSprite : downSprite;
}

const engine::Sprite& InterfaceArt::ClockIcon() {
  static const engine::Sprite s = White(128, [](float x, float y) {
    const bool ring = InCircle(x, y, 0.5f, 0.5f, 0.4f) && !InCircle(x, y, 0.5f, 0.5f, 0.31f);
    // The hands overlap around the centre. The upright one reaches 0.23 and the level one 0.18, so
    // the clock reads three.
    const bool hand1 = std::fabs(x - 0.5f) < 0.04f && y > 0.27f && y < 0.53f;
    const bool hand2 = std::fabs(y - 0.5f) < 0.04f && x > 0.47f && x < 0.68f;
    return ring || hand1 || hand2 ? 1.0f : 0.0f;
  });
  return s;
}

// `down` picks the sprite that is solid at the top and fades out downwards; otherwise it is solid
// at the bottom. The alpha depends on y alone, so a width of 8 is enough to stretch.
const engine::Sprite& InterfaceArt::Fade(bool down) {
  static const engine::Sprite top = Rasterise(8, 64, [](float, float y) { return engine::Color(1, 1, 1, 1 - y); });
  static const engine::Sprite bottom = Rasterise(8, 64, [](float, float y) { return engine::Color(1, 1, 1, y); });
  return down ? top : bottom;
}

const engine::Sprite& InterfaceArt::Circle() {
  static const engine::Sprite s = engine::UiFactory::CircleSprite(256);
  return s;
}

}  // namespace plateful
