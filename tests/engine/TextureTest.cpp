// Texture pixels, PNG files and premultiplied input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Texture.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

// Checks how Texture holds straight-alpha RGBA pixels and how they get in and out: as PNG bytes
// and files, as raw rows in either channel order, and from premultiplied data. Failures come back
// as null, false or something empty, with a line in the media log, so callers have to look at the
// result. The tests share no textures; those that need files write them to the test output folder
// under names of their own.
TEST(TextureTest, PngRoundTripKeepsEveryPixelIncludingAlpha) {
  Texture t(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      t.SetPixel(x, y,
                 {static_cast<uint8_t>(x * 36), static_cast<uint8_t>(y * 60), static_cast<uint8_t>(x * y * 7),
                  static_cast<uint8_t>((x + y * 7) * 7)});
  std::vector<uint8_t> png = t.EncodePng();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  auto back = Texture::DecodePng(png);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->width(), 7);
  ASSERT_EQ(back->height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back->GetPixel(x, y), t.GetPixel(x, y)) << x << "," << y;

  std::string path = test::TestOutputDir() + "/texture_roundtrip.png";
  ASSERT_TRUE(t.WritePng(path));
  auto loaded = Texture::LoadPng(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetPixel(6, 4), t.GetPixel(6, 4));
}

TEST(TextureTest, BadInputIsReportedAndGivesNothing) {
  test::CapturedMediaLog log;
  std::string notPng = test::TestOutputDir() + "/not_a_png.png";
  // The unnamed stream closes at the end of this statement, so the text is on disk before LoadPng
  // opens the file.
  std::ofstream(notPng) << "this is text";
  EXPECT_EQ(Texture::LoadPng(notPng), nullptr);
  EXPECT_EQ(Texture::LoadPng(test::TestOutputDir() + "/no/such/file.png"), nullptr);
  std::vector<uint8_t> truncated = Texture(4, 4, {1, 2, 3, 4}).EncodePng();
  // Half the bytes still hold the whole PNG signature, so the decoder accepts the start and has to
  // notice the missing end.
  truncated.resize(truncated.size() / 2);
  EXPECT_EQ(Texture::DecodePng(truncated), nullptr);
  EXPECT_EQ(Texture::DecodePng({}), nullptr);
  EXPECT_TRUE(Texture().EncodePng().empty());
  EXPECT_FALSE(Texture(2, 2).WritePng(test::TestOutputDir() + "/no/such/dir/x.png"));
  // One line at least for each of the six failing calls above; a call may log more than one.
  EXPECT_GE(log.lines.size(), 6u);
}

TEST(TextureTest, OutOfRangePixelsReadTransparentAndIgnoreWrites) {
  Texture t(2, 2, {9, 9, 9, 9});
  // With a width of 2 the valid columns are 0 and 1, so this is the first one past the edge and
  // the next call the first one before it.
  t.SetPixel(2, 0, {1, 1, 1, 1});
  t.SetPixel(-1, 0, {1, 1, 1, 1});
  EXPECT_EQ(t.GetPixel(2, 0), Rgba8{});
  EXPECT_EQ(t.GetPixel(0, -1), Rgba8{});
  EXPECT_EQ(t.GetPixel(1, 1), (Rgba8{9, 9, 9, 9}));
  // A negative side gives an empty texture instead of a size that wraps to something huge.
  EXPECT_TRUE(Texture(-3, 5).empty());
}

TEST(TextureTest, StraightPixelsAreCopiedInEitherOrderRowByRowOfTheirPitch) {
  // Two rows of two pixels, each row padded to 12 bytes; colour under zero alpha stays as it is.
  const uint8_t bgra[] = {30, 20, 10, 0, 3, 2, 1, 255, 99, 99, 99, 99, 60, 50, 40, 128, 6, 5, 4, 7, 99, 99, 99, 99};
  // The pitch of 12 counts the padding. With 8, the second row would start at the 99s. The first
  // pixel's bytes 30, 20, 10, 0 are blue, green, red and alpha, hence (10, 20, 30, 0).
  const Texture fromBgra = Texture::FromPixels(2, 2, bgra, 12, PixelOrder::Bgra);
  EXPECT_EQ(fromBgra.GetPixel(0, 0), (Rgba8{10, 20, 30, 0}));
  EXPECT_EQ(fromBgra.GetPixel(1, 0), (Rgba8{1, 2, 3, 255}));
  EXPECT_EQ(fromBgra.GetPixel(0, 1), (Rgba8{40, 50, 60, 128}));
  EXPECT_EQ(fromBgra.GetPixel(1, 1), (Rgba8{4, 5, 6, 7}));
  const Texture fromRgba = Texture::FromPixels(2, 2, bgra, 12, PixelOrder::Rgba);
  EXPECT_EQ(fromRgba.GetPixel(1, 1), (Rgba8{6, 5, 4, 7}));
}

TEST(TextureTest, PremultipliedPixelsBecomeStraight) {
  struct Case {
    uint8_t in[4];
    PixelOrder order;
    Rgba8 want;
  };
  const Case cases[] = {
      {{64, 32, 0, 128}, PixelOrder::Rgba, {128, 64, 0, 128}},
      {{0, 32, 64, 128}, PixelOrder::Bgra, {128, 64, 0, 128}},  // B G R A, as FreeType's colour glyphs
      {{255, 255, 255, 255}, PixelOrder::Rgba, {255, 255, 255, 255}},
      {{0, 0, 0, 0}, PixelOrder::Rgba, {0, 0, 0, 0}},
      {{10, 10, 10, 0}, PixelOrder::Rgba, {0, 0, 0, 0}},       // invalid input: no colour without alpha
      {{200, 0, 0, 100}, PixelOrder::Rgba, {255, 0, 0, 100}},  // invalid (> alpha): clamped
      {{1, 1, 1, 2}, PixelOrder::Rgba, {128, 128, 128, 2}},
  };
  for (const Case& c : cases) {
    // Each channel becomes value × 255 / alpha, rounded: 64 × 255 / 128 = 127.5 gives 128, and 200
    // × 255 / 100 = 510 is clamped to 255. Alpha 0 is handled apart, as it cannot be divided by.
    Texture t = Texture::FromPremultiplied(1, 1, c.in, 4, c.order);
    EXPECT_EQ(t.GetPixel(0, 0), c.want) << int(c.in[0]) << " " << int(c.in[1]) << " " << int(c.in[2]) << " "
                                        << int(c.in[3]);
  }
  // Premultiply then unpremultiply gives back the colour, to rounding, for visible alpha.
  uint8_t px[4] = {200, 100, 50, 77};
  // The count is in pixels, not bytes. At alpha 77, 200 is stored as 60 and comes back as 199: one
  // stored step is worth 255 / 77, about 3.3, which is why a tolerance of 2 is needed.
  Texture::Premultiply(px, 1);
  Texture::Unpremultiply(px, 1);
  EXPECT_NEAR(px[0], 200, 2);
  EXPECT_NEAR(px[1], 100, 2);
  EXPECT_NEAR(px[2], 50, 2);
}

}  // namespace
}  // namespace engine
