/*
 * Checks the way from an emoji text to a picture: the text is parsed into codepoints, which the
 * renderer then looks up in a colour font and draws at the asked size. The parser tests need no
 * font. The renderer tests share a fixture that opens the font afresh for each test, and those
 * that depend on joining several codepoints are skipped when the build cannot shape sequences.
 * Problems are read back from the Diagnostics handed to the renderer, where a glyph the font lacks
 * is a warning and an unusable font is an error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/TestPaths.h"
#include "tools/assets/emoji/EmojiRenderer.h"
#include "tools/assets/emoji/EmojiSequence.h"

namespace assets {
namespace {

TEST(EmojiSequence, ParsesOnlyLowercaseHexJoinedByDashes) {
  struct Case {
    const char* text;
    std::vector<char32_t> codepoints;  // empty: rejected
  };
  // Accepted texts must also come back unchanged from Text(), so the leading zeros of 0023 have to
  // survive although the codepoint is just 0x23.
  const Case cases[] = {
      {"1f34c", {0x1F34C}},
      {"1f9d1-200d-1f373", {0x1F9D1, 0x200D, 0x1F373}},
      {"0023-fe0f-20e3", {0x23, 0xFE0F, 0x20E3}},
      {"", {}},
      {"1F34C", {}},  // the file names are lowercase
      {"1f34c-", {}},
      {"-1f34c", {}},
      {"1f34c--1f955", {}},
      {"../1f34c", {}},  // could leave the SVG folder
      {"1f34c.svg", {}},
      {"110000", {}},  // beyond Unicode
      {"d800", {}},    // a surrogate
      {"1234567", {}},
  };
  for (const Case& c : cases) {
    const std::optional<EmojiSequence> seq = EmojiSequence::Parse(c.text);
    if (c.codepoints.empty()) {
      EXPECT_FALSE(seq) << c.text;
    } else {
      ASSERT_TRUE(seq) << c.text;
      EXPECT_EQ(seq->Codepoints(), c.codepoints) << c.text;
      EXPECT_EQ(seq->Text(), c.text);
    }
  }
  // The selector fe0f goes wherever it stands, in the middle or at the end, while the joiner 200d
  // stays because it is part of what makes the sequence one picture.
  EXPECT_EQ(EmojiSequence::Parse("2764-fe0f-200d-1f525")->TextWithoutVariationSelectors(), "2764-200d-1f525");
  EXPECT_EQ(EmojiSequence::Parse("1f336-fe0f")->TextWithoutVariationSelectors(), "1f336");
}

class EmojiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = EmojiRenderer::Open(test::kEmojiFont, diag);
    // A fatal failure in SetUp keeps the test body from running, so the tests may dereference the
    // renderer without checking it again.
    ASSERT_TRUE(renderer) << "the colour emoji font is installed by scripts/setup.sh";
  }
  Diagnostics diag{nullptr};
  std::unique_ptr<EmojiRenderer> renderer;
};

TEST_F(EmojiRendererTest, BananaIsMostlyYellowAtTheAskedSize) {
  const std::optional<Image> banana = renderer->Render(*EmojiSequence::Parse("1f34c"), 96, diag);
  ASSERT_TRUE(banana);
  ASSERT_EQ(banana->Width(), 96);
  ASSERT_EQ(banana->Height(), 96);
  int visible = 0, yellow = 0;
  for (const Rgba8& p : banana->Pixels()) {
    // Faint edge pixels are left out, so the share of yellow is measured on the drawing itself. At
    // least 96 * 96 / 5 = 1843 pixels must be visible, or a tiny yellow speck would pass.
    if (p.a < 128) continue;
    ++visible;
    if (p.r > 200 && p.g > 140 && p.b < 140) ++yellow;
  }
  EXPECT_GT(visible, 96 * 96 / 5);
  EXPECT_GT(yellow, visible / 2) << yellow << " of " << visible << " visible pixels are yellow";
  EXPECT_EQ(banana->At(0, 0).a, 0) << "corners are transparent padding";
  EXPECT_EQ(diag.WarningCount(), 0);
}

TEST_F(EmojiRendererTest, JoinedSequenceBecomesItsOwnGlyph) {
  if (!EmojiRenderer::CanShapeSequences()) GTEST_SKIP() << "built without HarfBuzz";
  // Cook (person, ZWJ, cooking) is one combined picture, not the plain person of its first codepoint.
  const auto cook = renderer->RenderStrike(*EmojiSequence::Parse("1f9d1-200d-1f373"), diag);
  const auto person = renderer->RenderStrike(*EmojiSequence::Parse("1f9d1"), diag);
  ASSERT_TRUE(cook && person);
  EXPECT_EQ(diag.WarningCount(), 0) << diag.Messages().front();
  ASSERT_EQ(cook->Width(), person->Width());
  // Index 3 is the alpha channel, so outlines are compared and not colours. Dividing the sum by
  // the pixel count makes the limit independent of the size of the font's pictures.
  double difference = 0;
  for (int y = 0; y < cook->Height(); ++y) {
    for (int x = 0; x < cook->Width(); ++x) difference += std::fabs(cook->At(x, y)[3] - person->At(x, y)[3]);
  }
  EXPECT_GT(difference / (cook->Width() * cook->Height()), 0.02);
}

TEST_F(EmojiRendererTest, VariationSelectorDrawsTheSamePicture) {
  if (!EmojiRenderer::CanShapeSequences()) GTEST_SKIP() << "built without HarfBuzz";
  const auto plain = renderer->Render(*EmojiSequence::Parse("1f336"), 48, diag);
  const auto selected = renderer->Render(*EmojiSequence::Parse("1f336-fe0f"), 48, diag);
  ASSERT_TRUE(plain && selected);
  EXPECT_EQ(plain->Pixels(), selected->Pixels());
  EXPECT_EQ(diag.WarningCount(), 0);
}

TEST_F(EmojiRendererTest, MissingGlyphIsAWarningAndNoPicture) {
  // A private-use codepoint: no emoji font draws it.
  EXPECT_FALSE(renderer->Render(*EmojiSequence::Parse("e000"), 64, diag));
  // One undrawable emoji must not fail a whole build, hence a warning that names the sequence and
  // no error.
  EXPECT_EQ(diag.ErrorCount(), 0);
  EXPECT_TRUE(diag.HasMessageContaining("no glyph for emoji e000"));
}

TEST(EmojiRendererOpen, FontWithoutColourGlyphsIsAnError) {
  Diagnostics diag(nullptr);
  EXPECT_FALSE(EmojiRenderer::Open(test::kLabelFont, diag));
  EXPECT_FALSE(EmojiRenderer::Open("/nonexistent/font.ttf", diag));
  // Both attempts report to the same Diagnostics, one error each: a font that opens but has no
  // colour glyphs, and a path with no file.
  EXPECT_EQ(diag.ErrorCount(), 2);
}

}  // namespace
}  // namespace assets
