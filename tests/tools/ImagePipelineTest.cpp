/*
 * Checks the pixel arithmetic that picture scaling rests on: undoing premultiplied alpha, the way
 * from bytes to LinearImage and back, and resampling. Colour goes through each stage in turn, from
 * straight bytes to the linear form, through a filter, and out to bytes again, so the tests
 * compare the bytes at both ends. Small rounding steps of 1 are allowed for colour where values
 * are converted. The resampler tests run once for each listed pair of filter and sizes, covering
 * both enlarging and reducing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/assets/image/LinearImage.h"
#include "tools/assets/image/PixelMath.h"
#include "tools/assets/image/Resampler.h"

namespace assets {
namespace {

TEST(PixelMath, UnpremultiplyRestoresStraightColour) {
  struct Case {
    Rgba8 premultiplied, straight;
  };
  // Each colour is multiplied by 255 / alpha and rounded. In the first row 64 * 255 / 128 = 127.5
  // gives 128 and 32 * 255 / 128 = 63.75 gives 64. In the last, 200 * 255 / 100 = 510 has to stop
  // at 255, since a plain cast to a byte would wrap round to 254.
  const Case cases[] = {
      {{128, 64, 32, 128}, {255, 128, 64, 128}},  // half-transparent orange
      {{255, 255, 255, 255}, {255, 255, 255, 255}},
      {{10, 20, 30, 255}, {10, 20, 30, 255}},  // opaque: unchanged
      {{1, 0, 1, 2}, {128, 0, 128, 2}},        // nearly transparent keeps its hue
      {{0, 0, 0, 0}, {0, 0, 0, 0}},            // transparent: no division by zero
      {{200, 0, 0, 100}, {255, 0, 0, 100}},    // colour above alpha saturates
  };
  for (const Case& c : cases) {
    const Rgba8 got = Unpremultiply(c.premultiplied);
    EXPECT_EQ(got, c.straight) << int(c.premultiplied.r) << "," << int(c.premultiplied.g) << ","
                               << int(c.premultiplied.b) << "," << int(c.premultiplied.a) << " -> " << int(got.r) << ","
                               << int(got.g) << "," << int(got.b) << "," << int(got.a);
  }
}

TEST(PixelMath, PremultipliedBgraIsReadAsStraightColour) {
  // One half-transparent orange pixel as FreeType hands it over: B, G, R, A, premultiplied.
  const std::uint8_t bgra[] = {32, 64, 128, 128};
  // Red and blue differ in the input, so reading the bytes in the wrong order would show up as
  // exchanged values of 64 and 255.
  const Image image = LinearImage::FromPremultipliedBgra(bgra, 1, 1, 4).ToImage();
  const Rgba8 p = image.At(0, 0);
  EXPECT_EQ(p.a, 128);
  EXPECT_NEAR(p.r, 255, 1);
  EXPECT_NEAR(p.g, 128, 1);
  EXPECT_NEAR(p.b, 64, 1);
}

TEST(LinearImage, RoundTripKeepsEveryByteValue) {
  Image image(256, 2);
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    image.At(v, 0) = {b, static_cast<std::uint8_t>(255 - v), b, 255};
    // Alpha starts at 1, because a pixel with alpha 0 keeps no colour once it is premultiplied and
    // 200, 100, 50 could not come back.
    image.At(v, 1) = {200, 100, 50, static_cast<std::uint8_t>(std::max(v, 1))};
  }
  const Image back = LinearImage::FromImage(image).ToImage();
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(back.At(v, 0), image.At(v, 0)) << v;
    const Rgba8 p = back.At(v, 1);
    EXPECT_EQ(p.a, image.At(v, 1).a);
    // Colours of very transparent pixels may move by a step; never more.
    EXPECT_NEAR(p.r, 200, 1) << v;
    EXPECT_NEAR(p.g, 100, 1) << v;
    EXPECT_NEAR(p.b, 50, 1) << v;
  }
}

struct ResampleCase {
  ResampleFilter filter;
  int from, to;
};

class ResamplerTest : public ::testing::TestWithParam<ResampleCase> {};

// The filter weights must add up to one at every pixel, also at the borders where part of the
// filter lies outside the picture; otherwise edges would turn darker or brighter. The alpha of 200
// makes the test cover colours that are really scaled by alpha.
TEST_P(ResamplerTest, FlatColourStaysFlat) {
  const ResampleCase c = GetParam();
  const Rgba8 colour{230, 120, 40, 200};
  const LinearImage src = LinearImage::FromImage(Image(c.from, c.from, colour));
  const Image out = Resampler(c.filter).Resample(src, c.to, c.to).ToImage();
  ASSERT_EQ(out.Width(), c.to);
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      const Rgba8 p = out.At(x, y);
      ASSERT_NEAR(p.r, colour.r, 1) << x << "," << y;
      ASSERT_NEAR(p.g, colour.g, 1) << x << "," << y;
      ASSERT_NEAR(p.b, colour.b, 1) << x << "," << y;
      ASSERT_NEAR(p.a, colour.a, 1) << x << "," << y;
    }
  }
}

// A white opaque disk on transparent black. Filtering straight-alpha values would mix the
// transparent black into the rim and leave a grey fringe; every visible pixel must stay white.
TEST_P(ResamplerTest, WhiteDiskKeepsNoGreyFringe) {
  const ResampleCase c = GetParam();
  Image disk(c.from, c.from);
  // A radius of 35% leaves a clear margin. For 34 pixels the centre is 17 and the radius 11.9, so
  // the disk spans about 5 to 29. The added 0.5 below measures from pixel centres and keeps the
  // disk symmetrical.
  const float centre = c.from / 2.0f, radius = c.from * 0.35f;
  for (int y = 0; y < c.from; ++y) {
    for (int x = 0; x < c.from; ++x) {
      if (std::hypot(x + 0.5f - centre, y + 0.5f - centre) <= radius) disk.At(x, y) = {255, 255, 255, 255};
    }
  }
  const Image out = Resampler(c.filter).Resample(LinearImage::FromImage(disk), c.to, c.to).ToImage();
  // The source has no alpha other than 0 and 255, so a value in between can come only from the
  // resampler smoothing the rim.
  int partial = 0;
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      const Rgba8 p = out.At(x, y);
      // A fully transparent pixel shows no colour, so its channels say nothing about a fringe.
      if (p.a == 0) continue;
      if (p.a < 255) ++partial;
      ASSERT_GE(std::min({p.r, p.g, p.b}), 254) << "grey at " << x << "," << y << " alpha " << int(p.a);
    }
  }
  EXPECT_GT(partial, 0) << "the rim should be anti-aliased";
  // Both filters have negative lobes and may overshoot near an edge. The middle must still be
  // exactly opaque white and the corner exactly clear, with no ripple left in either.
  const Rgba8 middle = out.At(c.to / 2, c.to / 2);
  EXPECT_EQ(middle, (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(out.At(0, 0).a, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ResamplerTest,
    ::testing::Values(ResampleCase{ResampleFilter::Lanczos3, 34, 64}, ResampleCase{ResampleFilter::Lanczos3, 136, 256},
                      ResampleCase{ResampleFilter::Lanczos3, 128, 40}, ResampleCase{ResampleFilter::CatmullRom, 34, 64},
                      ResampleCase{ResampleFilter::CatmullRom, 128, 40}),
    [](const ::testing::TestParamInfo<ResampleCase>& param) {
      // GoogleTest accepts only letters, digits and underscores here, and each name must be unique
      // in the suite. The first case becomes Lanczos3_34_to_64.
      return std::string(param.param.filter == ResampleFilter::Lanczos3 ? "Lanczos3_" : "CatmullRom_") +
             std::to_string(param.param.from) + "_to_" + std::to_string(param.param.to);
    });

TEST(Resampler, FitIntoSquareKeepsAspectAndCentres) {
  // A 40 × 20 opaque red block fitted into 64: 64 × 32 in the middle, transparent above and below.
  const LinearImage src = LinearImage::FromImage(Image(40, 20, Rgba8{255, 0, 0, 255}));
  // The scale is 64 / 40 = 1.6, so the height is 20 * 1.6 = 32 and the margin (64 - 32) / 2 = 16.
  // Red therefore fills rows 16 to 47.
  const Image out = Resampler().FitIntoSquare(src, 64).ToImage();
  ASSERT_EQ(out.Width(), 64);
  ASSERT_EQ(out.Height(), 64);
  // Steps of 7 run from 0 to exactly 63, so the first and last columns are checked too. Rows 16
  // and 47 must be fully red, which would fail if the filter blended the block with the padding.
  for (int x = 0; x < 64; x += 7) {
    EXPECT_EQ(out.At(x, 0).a, 0) << x;
    EXPECT_EQ(out.At(x, 15).a, 0) << x;
    EXPECT_EQ(out.At(x, 16), (Rgba8{255, 0, 0, 255})) << x;
    EXPECT_EQ(out.At(x, 47), (Rgba8{255, 0, 0, 255})) << x;
    EXPECT_EQ(out.At(x, 48).a, 0) << x;
  }
}

// A zero width, a negative side and an empty source must each give a picture of width 0, before a
// scale is computed from them.
TEST(Resampler, DegenerateSizesGiveEmptyPictures) {
  const LinearImage src = LinearImage::FromImage(Image(4, 4, Rgba8{1, 2, 3, 4}));
  EXPECT_EQ(Resampler().Resample(src, 0, 5).Width(), 0);
  EXPECT_EQ(Resampler().FitIntoSquare(src, -3).Width(), 0);
  EXPECT_EQ(Resampler().FitIntoSquare(LinearImage(), 16).Width(), 0);
}

}  // namespace
}  // namespace assets
