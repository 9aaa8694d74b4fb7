// Turning a sprite drawing on the CPU: each pixel the bilinear sample of the picture at its centre,
// the same however the drawing is cut, and nothing coloured outside the strips it reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/TurnedSprite.h"

namespace engine {
namespace {

using Box = TurnedSprite::Box;

// A picture of distinct, partly translucent pixels (ARGB words).
std::vector<uint32_t> Noise(int width, int height, uint32_t seed) {
  // The generator's sequence is fixed by the standard, so a seed gives the same picture on every
  // run.
  std::mt19937 random(seed);
  std::vector<uint32_t> words(static_cast<size_t>(width) * height);
  for (uint32_t& w : words) w = random() | 0x80000000u;  // alpha at least half
  return words;
}

// Passes a raw pointer with a row step of four bytes per pixel. Each caller keeps words in a local
// declared before the picture, so the pixels outlive it.
TurnPicture PictureOf(const std::vector<uint32_t>& words, int width, int height) {
  return TurnPicture(reinterpret_cast<const uint8_t*>(words.data()), width, height, width * 4);
}

// The filler has a non-zero alpha of 0xDE, so a pixel that Draw fails to write shows up as
// coloured instead of passing for transparent. The row step given to Draw is in pixels, not bytes.
std::vector<uint32_t> Drawn(const TurnedSprite& turned, const Box& box) {
  std::vector<uint32_t> out(static_cast<size_t>(box.x1 - box.x0) * (box.y1 - box.y0), 0xDEADBEEFu);
  turned.Draw(box, out.data(), box.x1 - box.x0);
  return out;
}

// Channel 0 is the lowest byte and channel 3 the alpha: for 0x80FF0010 they are 0x10 and 0x80.
int Channel(uint32_t word, int c) { return static_cast<int>((word >> (8 * c)) & 0xFF); }

// The sample of the picture at (sx, sy) in its pixels, computed plainly: pixels outside the
// picture are transparent with the colour of the nearest inside.
double Reference(const std::vector<uint32_t>& words, int w, int h, double sx, double sy, int c) {
  // Pixel centres lie at halves, so sx = 0.5 puts the full weight on pixel 0.
  const double fx = sx - 0.5, fy = sy - 0.5;
  // Floor matters left of the first centre: sx = 0.2 gives fx = -0.3, x0 = -1 and ax = 0.7, where
  // a plain cast would give x0 = 0 and a negative weight.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double ax = fx - x0, ay = fy - y0;
  double sum = 0;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const int x = x0 + dx, y = y0 + dy;
      const bool inside = x >= 0 && y >= 0 && x < w && y < h;
      const uint32_t p = words[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
      // Only alpha fades across the border. At sx = 0, halfway down the picture, half the weight
      // falls outside: alpha halves while the colour stays that of the edge pixels.
      const double v = c == 3 && !inside ? 0 : Channel(p, c);
      sum += v * (dx ? ax : 1 - ax) * (dy ? ay : 1 - ay);
    }
  return sum;
}

struct Turn {
  const char* name;
  TurnedSprite::Placement placement;
};

// The placements mix fractional positions, pivots inside and on a corner, flips and uneven
// scaling. For the 40 by 30 test picture, the 120 by 9 beam stretches x threefold and squeezes y
// to 0.3.
std::vector<Turn> Turns() {
  auto at = [](float x, float y, float w, float h, double degrees, float px, float py, bool fx = false,
               bool fy = false) {
    TurnedSprite::Placement p;
    p.x = x, p.y = y, p.width = w, p.height = h, p.degrees = degrees, p.pivotX = px, p.pivotY = py;
    p.flipX = fx, p.flipY = fy;
    return p;
  };
  return {
      {"a long beam tilted a little", at(10.3f, 40.6f, 120, 9, 4.5, 70.3f, 45.1f)},
      {"steeply, about a corner", at(30, 20, 40, 30, -63, 30, 20)},
      {"a quarter turn, flipped across", at(50, 50, 40, 30, 90, 70, 65, true)},
      {"upright, flipped upside down, scaled a little", at(20.5f, 10.25f, 41.5f, 29.5f, 0, 40, 25, false, true)},
  };
}

TEST(TurnedSprite, EachPixelIsTheBilinearSampleAtItsCentre) {
  const int w = 40, h = 30;
  const std::vector<uint32_t> words = Noise(w, h, 7);
  const TurnPicture picture = PictureOf(words, w, h);
  for (const Turn& t : Turns()) {
    SCOPED_TRACE(t.name);
    const TurnedSprite::Placement& p = t.placement;
    const TurnedSprite turned(picture, p);
    const Box b = turned.Bounds();
    const std::vector<uint32_t> out = Drawn(turned, b);
    const double radians = p.degrees * 3.14159265358979323846 / 180;
    int worst = 0, outside = 0, checked = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        // Back from the target to the upright rectangle, then into the picture.
        const double dx = x + 0.5 - p.pivotX, dy = y + 0.5 - p.pivotY;
        // Turns the offset from the pivot back by the angle, then measures from the rectangle's
        // corner. At 90 degrees, a target pixel 10 further along y than the pivot comes from 10
        // further along x.
        double u = dx * std::cos(radians) + dy * std::sin(radians) + p.pivotX - p.x;
        double v = -dx * std::sin(radians) + dy * std::cos(radians) + p.pivotY - p.y;
        // Flips mirror within the upright rectangle, so they come after the turn is undone and
        // before scaling to picture pixels.
        if (p.flipX) u = p.width - u;
        if (p.flipY) v = p.height - v;
        const double sx = u * w / p.width, sy = v * h / p.height;
        const uint32_t got = out[static_cast<size_t>(y - b.y0) * (b.x1 - b.x0) + (x - b.x0)];
        // From half a pixel beyond the border, every neighbour with any weight lies outside, so
        // alpha must be exactly zero. At sx = -0.5, fx is -1 and the full weight is on column -1.
        if (sx <= -0.5 || sy <= -0.5 || sx >= w + 0.5 || sy >= h + 0.5) {
          if (Channel(got, 3) != 0) ++outside;
          continue;
        }
        ++checked;
        // Colour only counts where there is alpha to show it.
        const double alpha = Reference(words, w, h, sx, sy, 3);
        worst = std::max(worst, std::abs(Channel(got, 3) - static_cast<int>(std::lround(alpha))));
        // In this half-pixel band some neighbours lie outside the picture, so only alpha is
        // compared.
        if (sx < 0.5 || sy < 0.5 || sx > w - 0.5 || sy > h - 0.5) continue;  // fading edge
        for (int c = 0; c < 3; ++c)
          worst = std::max(
              worst, std::abs(Channel(got, c) - static_cast<int>(std::lround(Reference(words, w, h, sx, sy, c)))));
      }
    // Guards against a hollow pass: if the drawing landed elsewhere, few pixels would be compared
    // and worst would stay at 0.
    EXPECT_GT(checked, w * h / 2) << "the picture was not drawn where it lies";
    EXPECT_LE(worst, 3) << "the largest difference from the plain bilinear sample";
    EXPECT_EQ(outside, 0) << "pixels coloured outside the picture";
  }
}

TEST(TurnedSprite, ACutDrawGivesThePixelsOfTheWholeAndStripsHoldAllItColours) {
  const int w = 40, h = 30;
  const std::vector<uint32_t> words = Noise(w, h, 11);
  const TurnPicture picture = PictureOf(words, w, h);
  std::mt19937 random(3);
  for (const Turn& t : Turns()) {
    SCOPED_TRACE(t.name);
    const TurnedSprite turned(picture, t.placement);
    const Box b = turned.Bounds();
    const std::vector<uint32_t> whole = Drawn(turned, b);
    // Valid only inside the bounds; both uses test the coordinates first.
    const auto wholeAt = [&](int x, int y) {
      return whole[static_cast<size_t>(y - b.y0) * (b.x1 - b.x0) + (x - b.x0)];
    };
    for (int i = 0; i < 20; ++i) {
      // A box anywhere over the sprite, sometimes reaching past it.
      const int x0 = b.x0 - 5 + static_cast<int>(random() % static_cast<unsigned>(b.x1 - b.x0));
      const int y0 = b.y0 - 5 + static_cast<int>(random() % static_cast<unsigned>(b.y1 - b.y0));
      // Starts range from 5 before the bounds to 6 short of their far edge, and sizes from 1 by 1
      // to 40 by 30, so a cut can hang over any side.
      const Box cut{x0, y0, x0 + 1 + static_cast<int>(random() % 40), y0 + 1 + static_cast<int>(random() % 30)};
      const std::vector<uint32_t> part = Drawn(turned, cut);
      int differ = 0;
      for (int y = cut.y0; y < cut.y1; ++y)
        for (int x = cut.x0; x < cut.x1; ++x) {
          const bool in = x >= b.x0 && y >= b.y0 && x < b.x1 && y < b.y1;
          // Past the bounds the cut must still be written as transparent, since the filler's alpha
          // would count as a difference.
          const uint32_t want = in ? wholeAt(x, y) : 0;
          const uint32_t got = part[static_cast<size_t>(y - cut.y0) * (cut.x1 - cut.x0) + (x - cut.x0)];
          // Alpha must match exactly everywhere; colour bits count only where the whole drawing
          // has some alpha.
          if ((got >> 24) != (want >> 24) || ((want >> 24) != 0 && got != want)) ++differ;
        }
      EXPECT_EQ(differ, 0) << "box " << i;
    }
    // The strips of a region are apart and hold every pixel the picture colours there.
    const Box region{b.x0 + 7, b.y0 - 3, b.x1 - 2, b.y1 - 9};
    // The region trims three sides of the bounds and reaches 3 rows past the fourth, so the strips
    // have to be clipped to it.
    const std::vector<Box> strips = turned.Strips(region, 16);
    ASSERT_FALSE(strips.empty());
    int uncovered = 0, twice = 0;
    for (int y = region.y0; y < region.y1; ++y)
      for (int x = region.x0; x < region.x1; ++x) {
        // Boxes are half-open, so strips that share an edge don't both claim its pixels.
        const int in = static_cast<int>(std::count_if(strips.begin(), strips.end(), [&](const Box& s) {
          return x >= s.x0 && x < s.x1 && y >= s.y0 && y < s.y1;
        }));
        if (in > 1) ++twice;
        const bool coloured = x >= b.x0 && y >= b.y0 && x < b.x1 && y < b.y1 && (wholeAt(x, y) >> 24) != 0;
        // The check runs one way: a strip may also hold transparent pixels.
        if (coloured && in == 0) ++uncovered;
      }
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(twice, 0);
    for (const Box& s : strips) {
      EXPECT_TRUE(s.x0 >= region.x0 && s.y0 >= region.y0 && s.x1 <= region.x1 && s.y1 <= region.y1);
    }
  }
}

TEST(TurnedSprite, UprightAtItsOwnSizeIsThePictureItself) {
  const int w = 9, h = 7;
  const std::vector<uint32_t> words = Noise(w, h, 5);
  const TurnPicture picture = PictureOf(words, w, h);
  TurnedSprite::Placement p;
  // A whole-pixel position and unchanged size put each target centre on a picture centre: x = 4
  // gives 4.5 - 4 = 0.5, full weight on pixel 0. The words must therefore come back bit for bit.
  p.x = 4, p.y = 3, p.width = w, p.height = h, p.pivotX = 8, p.pivotY = 6;
  const TurnedSprite turned(picture, p);
  // Larger than the sprite, which covers x 4 to 12 and y 3 to 9, so a margin on each side is
  // checked for transparency.
  const Box box{0, 0, 20, 15};
  const std::vector<uint32_t> out = Drawn(turned, box);
  int differ = 0;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool in = x >= 4 && y >= 3 && x < 4 + w && y < 3 + h;
      const uint32_t want = in ? words[static_cast<size_t>(y - 3) * w + (x - 4)] : 0;
      const uint32_t got = out[static_cast<size_t>(y) * 20 + x];
      if (in ? got != want : (got >> 24) != 0) ++differ;
    }
  EXPECT_EQ(differ, 0);
}

TEST(TurnedSprite, NothingToDrawForAnEmptyPictureOrPlacement) {
  const TurnPicture none;
  TurnedSprite::Placement p;
  p.width = 10, p.height = 10, p.degrees = 30;
  EXPECT_TRUE(TurnedSprite(none, p).Strips({0, 0, 50, 50}, 8).empty());
  const std::vector<uint32_t> words = Noise(4, 4, 1);
  const TurnPicture picture = PictureOf(words, 4, 4);
  // Now the picture is real and the placement has no area, the other way to have nothing to draw.
  p.width = 0;
  const TurnedSprite flat(picture, p);
  EXPECT_TRUE(flat.Strips({0, 0, 50, 50}, 8).empty());
  // Starts opaque white, so the zeros below prove that Draw clears the box even with nothing to
  // show.
  std::vector<uint32_t> out(25, 0xFFFFFFFFu);
  flat.Draw({0, 0, 5, 5}, out.data(), 5);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint32_t v) { return v == 0; }));
}

}  // namespace
}  // namespace engine
