// Code-drawn pictures: coverage counted on each pixel's 4 × 4 sample grid, and colours averaged
// by their alpha.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Supersampler.h"

namespace engine {
namespace {

// Pixel 0 wholly inside, pixel 1 its left half, pixel 2 below its diagonal, pixel 3 outside.
bool FourCoverages(Vector2 p) {
  if (p.x < 1.5f) return true;
  return p.x >= 2 && p.x < 3 && (p.x - 2) + p.y < 1;
}

TEST(SupersamplerTest, CoverGivesTheCoveredShareOfAlphaAndLeavesUncoveredPixels) {
  const Rgba8 before{1, 2, 3, 4};
  struct Case {
    uint8_t alpha;
    uint8_t full, half, diagonal;  // the diagonal holds 6 of the 16 cell centres
  };
  for (const Case& c : {Case{255, 255, 128, 96}, Case{128, 128, 64, 48}}) {
    SCOPED_TRACE(static_cast<int>(c.alpha));
    Texture t(4, 1, before);
    Supersampler::Cover(t, {10, 20, 30, c.alpha}, FourCoverages);
    EXPECT_EQ(t.GetPixel(0, 0), (Rgba8{10, 20, 30, c.full}));
    EXPECT_EQ(t.GetPixel(1, 0), (Rgba8{10, 20, 30, c.half}));
    EXPECT_EQ(t.GetPixel(2, 0), (Rgba8{10, 20, 30, c.diagonal}));
    EXPECT_EQ(t.GetPixel(3, 0), before);
  }
}

TEST(SupersamplerTest, ShadeAveragesColoursByTheirAlpha) {
  const Color red(1, 0, 0), blue(0, 0, 1), clearGreen(0, 1, 0, 0);
  auto texture = Supersampler::Shade(4, 2, [&](Vector2 p) {
    const bool left = p.x - std::floor(p.x) < 0.5f;
    switch (static_cast<int>(p.x)) {
      case 0:
        return left ? red : clearGreen;  // a clear sample's colour does not tint the pixel
      case 1:
        return left ? red : blue;
      case 2:
        return Color(1, 1, 1, 0.5f);
      default:
        return clearGreen;
    }
  });
  ASSERT_EQ(texture->width(), 4);
  ASSERT_EQ(texture->height(), 2);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(texture->GetPixel(0, y), (Rgba8{255, 0, 0, 128}));
    EXPECT_EQ(texture->GetPixel(1, y), (Rgba8{128, 0, 128, 255}));
    EXPECT_EQ(texture->GetPixel(2, y), (Rgba8{255, 255, 255, 128}));
    EXPECT_EQ(texture->GetPixel(3, y), (Rgba8{0, 0, 0, 0}));
  }
}

}  // namespace
}  // namespace engine
