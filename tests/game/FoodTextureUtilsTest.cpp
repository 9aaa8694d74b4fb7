// The fill lookup and the mask of a food picture, on small pictures whose answers are known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/food/FoodTextureUtils.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/FoodTestSupport.h"

namespace plateful::testing {
namespace {

using engine::Rgba8;
using engine::Texture;

// Draws pictures of a few pixels, passes them to FoodTextureUtils and compares the returned lookup
// and mask with values worked out by hand. Positions are given as rows from the bottom, because a
// lookup entry is a height: the row of a visible pixel divided by the picture's height. The mask
// comes back as a texture and is also written as a PNG beside the prefix built here, so the tests
// that make one own a temporary folder.
std::string Prefix(const engine::testing::TempFolder& temp) { return (temp / "Food").string(); }

TEST(FoodFillLookupTest, TransparentPictureGivesZerosAndAnEmptyMask) {
  engine::testing::TempFolder temp;
  const Texture picture(6, 5, Rgba8{200, 30, 30, 128});  // 128 is not visible yet

  const auto lookup = FoodTextureUtils::GetFillPercentageLookup(picture);
  for (std::size_t p = 0; p < lookup.size(); ++p) EXPECT_EQ(lookup[p], 0.0f) << "entry " << p;

  const auto mask = FoodTextureUtils::CreateMaskTexture(picture, Prefix(temp));
  ASSERT_EQ(mask->width(), 6);
  ASSERT_EQ(mask->height(), 5);
  // Hidden mask pixels are red with alpha 0, not all zeros, so the colour has to be written for
  // them too.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(mask->GetPixel(x, y), (Rgba8{255, 0, 0, 0}));
}

TEST(FoodFillLookupTest, LowerHalfOfAHundredRowsIsCountedFromTheBottom) {
  Texture picture(7, 100);
  for (int row = 0; row < 50; ++row)
    for (int column = 0; column < 7; ++column) SetBottomUp(picture, row, column, 255);

  const auto lookup = FoodTextureUtils::GetFillPercentageLookup(picture);
  // The highest visible row is 49, as rows count from 0, so the full picture gives 49 / 100 and
  // not 0.5.
  EXPECT_EQ(lookup[100], 0.49f);
  // There are 50 * 7 = 350 visible pixels. Half of them, 175, fill the 25 rows below row 25, and
  // 25 / 100 = 0.25.
  EXPECT_EQ(lookup[50], 0.25f);
  EXPECT_EQ(lookup[1], 0.0f);
  EXPECT_EQ(lookup[0], 0.0f);
  for (std::size_t p = 1; p < lookup.size(); ++p) EXPECT_LE(lookup[p - 1], lookup[p]) << "entry " << p;
}

TEST(FoodFillLookupTest, ThreeVisiblePixelsSetOnlyEntries33And66And100) {
  Texture picture(3, 4);
  SetBottomUp(picture, 1, 2, 255);
  SetBottomUp(picture, 2, 0, 255);
  SetBottomUp(picture, 3, 1, 255);

  const auto lookup = FoodTextureUtils::GetFillPercentageLookup(picture);
  for (std::size_t p = 0; p < lookup.size(); ++p) {
    // The visible pixels sit in rows 1, 2 and 3 of 4. A third of the way is row 2, so 2 / 4 = 0.5;
    // two thirds and the end are row 3, so 0.75. Entries between these steps are not filled in and
    // stay 0.
    if (p == 33)
      EXPECT_EQ(lookup[p], 0.5f);
    else if (p == 66 || p == 100)
      EXPECT_EQ(lookup[p], 0.75f) << "entry " << p;
    else
      EXPECT_EQ(lookup[p], 0.0f) << "entry " << p;
  }
}

// A picture one pixel wide: an opaque bottom pixel, and the tested alpha in the top row.
TEST(FoodFillLookupTest, AlphaThresholdsOfLookupAndMask) {
  // The two limits differ: a pixel counts for the lookup from alpha 129 but for the mask only from
  // 251, so alpha 200 raises the fill height and still leaves a hole in the mask.
  struct Case {
    uint8_t alpha;
    bool inLookup;
    bool inMask;
  };
  const std::vector<Case> cases = {
      {0, false, false},  {128, false, false}, {129, true, false}, {200, true, false},
      {250, true, false}, {251, true, true},   {255, true, true},
  };
  engine::testing::TempFolder temp;
  for (const Case& c : cases) {
    SCOPED_TRACE("alpha " + std::to_string(c.alpha));
    Texture picture(1, 4);
    SetBottomUp(picture, 0, 0, 255);
    SetBottomUp(picture, 3, 0, c.alpha);

    const auto lookup = FoodTextureUtils::GetFillPercentageLookup(picture);
    EXPECT_EQ(lookup[100], c.inLookup ? 0.75f : 0.0f);
    // With two visible pixels the halfway entry already falls on the upper one, in row 3 of 4.
    // When that one is too faint, only the bottom pixel in row 0 is left and the entry is 0.
    EXPECT_EQ(lookup[50], c.inLookup ? 0.75f : 0.0f);

    const auto mask = FoodTextureUtils::CreateMaskTexture(picture, Prefix(temp));
    EXPECT_EQ(AlphaBottomUp(*mask, 3, 0), c.inMask ? 255 : 0);
    EXPECT_EQ(AlphaBottomUp(*mask, 0, 0), 255);
    EXPECT_EQ(AlphaBottomUp(*mask, 1, 0), 0);
    EXPECT_EQ(mask->GetPixel(0, 0).r, 255);
    EXPECT_EQ(mask->GetPixel(0, 0).g, 0);
  }
}

TEST(FoodMaskTest, MaskReplacesTheFileNextToThePrefix) {
  engine::testing::TempFolder temp;
  const std::string file = Prefix(temp) + "_Mask.png";
  ASSERT_TRUE(engine::Files::WriteAllText(file, "an old file that is not a picture"));
  Texture picture(4, 3);
  SetBottomUp(picture, 0, 1, 255);
  // Alpha 252 is just over the mask's limit and must come out as 255: the mask is either fully
  // opaque or fully transparent.
  SetBottomUp(picture, 2, 3, 252);

  const auto mask = FoodTextureUtils::CreateMaskTexture(picture, Prefix(temp));

  const auto written = Texture::LoadPng(file);
  ASSERT_NE(written, nullptr);
  ASSERT_EQ(written->width(), 4);
  ASSERT_EQ(written->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(written->GetPixel(x, y), mask->GetPixel(x, y)) << x << "," << y;
  EXPECT_EQ(AlphaBottomUp(*written, 0, 1), 255);
  EXPECT_EQ(AlphaBottomUp(*written, 2, 3), 255);
}

TEST(FoodMaskTest, FailedWriteIsLoggedAndTheMaskStillReturned) {
  engine::testing::TempFolder temp;
  const std::string file = Prefix(temp) + "_Mask.png";
  Texture picture(2, 2);
  SetBottomUp(picture, 1, 1, 255);
  LogCapture log;
  std::shared_ptr<Texture> mask;
  {
    // The fault covers this one call and ends with the block.
    WriteFault fault;
    mask = FoodTextureUtils::CreateMaskTexture(picture, Prefix(temp));
  }
  EXPECT_TRUE(log.Error(file));
  EXPECT_FALSE(engine::Files::FileExists(file));
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(AlphaBottomUp(*mask, 1, 1), 255);
  EXPECT_EQ(AlphaBottomUp(*mask, 0, 0), 0);
}

TEST(FoodMaskTest, EmptyPictureGivesAnEmptyMaskAndAMessage) {
  engine::testing::TempFolder temp;
  LogCapture log;
  const auto mask = FoodTextureUtils::CreateMaskTexture(Texture(), Prefix(temp));
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->empty());
  EXPECT_TRUE(log.Error("_Mask.png"));
  // With no pixels and a height of 0 there is nothing to divide by, and the lookup must still
  // answer 0.
  EXPECT_EQ(FoodTextureUtils::GetFillPercentageLookup(Texture())[100], 0.0f);
}

}  // namespace
}  // namespace plateful::testing
