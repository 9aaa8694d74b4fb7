/*
 * Renders small SVG fixtures into square images and checks single pixels whose colour follows from
 * the drawing: centre, corners and the edges of a band. Together the tests pin down straight
 * alpha, centring with the aspect kept, and one reported error for each unusable file.
 */
#include <gtest/gtest.h>

#include "tests/tools/TestPaths.h"
#include "tools/assets/svg/SvgRasterizer.h"

namespace assets {
namespace {

TEST(SvgRasterizer, RedCircleOnTransparent) {
  Diagnostics diag(nullptr);
  const std::optional<Image> image = SvgRasterizer::Render(test::Fixture("red_circle.svg"), 64, diag);
  ASSERT_TRUE(image) << (diag.Messages().empty() ? "" : diag.Messages().front());
  ASSERT_EQ(image->Width(), 64);
  ASSERT_EQ(image->Height(), 64);
  EXPECT_EQ(image->At(32, 32), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(image->At(0, 0).a, 0);
  EXPECT_EQ(image->At(63, 63).a, 0);
  // The rim is anti-aliased but never darkened: any visible pixel is pure red.
  for (const Rgba8& p : image->Pixels()) {
    // Colour is ignored where alpha is zero. Premultiplied output would fail here, as a
    // half-covered rim pixel would read 128, 0, 0 instead of 255, 0, 0.
    if (p.a > 0) {
      ASSERT_EQ((Rgba8{p.r, p.g, p.b, 255}), (Rgba8{255, 0, 0, 255}));
    }
  }
}

TEST(SvgRasterizer, WideDocumentKeepsItsAspectCentred) {
  Diagnostics diag(nullptr);
  const std::optional<Image> image = SvgRasterizer::Render(test::Fixture("wide_blue.svg"), 64, diag);
  ASSERT_TRUE(image);
  // A 64 by 32 band centred in 64 rows covers rows 16 to 47. The blue samples at 17 and 46 sit one
  // row inside, clear of any blending at the edge.
  EXPECT_EQ(image->At(32, 8).a, 0);  // above the 64 × 32 band
  EXPECT_EQ(image->At(32, 17), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(image->At(0, 32), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(image->At(63, 46), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(image->At(32, 56).a, 0);  // below it
}

TEST(SvgRasterizer, UnusableFilesAreErrors) {
  for (const char* name : {"not_svg.svg", "no_such_file.svg"}) {
    // A fresh collector for each file keeps the expected count at one.
    Diagnostics diag(nullptr);
    EXPECT_FALSE(SvgRasterizer::Render(test::Fixture(name), 32, diag)) << name;
    EXPECT_EQ(diag.ErrorCount(), 1) << name;
  }
  Diagnostics diag(nullptr);
  EXPECT_FALSE(SvgRasterizer::Render(test::Fixture("red_circle.svg"), 0, diag));
}

}  // namespace
}  // namespace assets
