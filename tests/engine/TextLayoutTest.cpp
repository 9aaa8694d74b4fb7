// Fonts, glyphs, layout (wrapping, alignment, sizes, best fit), rasterising and the text cache.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/render/OffscreenRenderer.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

// Drives text from markup through layout to pixels. One FontCache serves all the fixture's tests;
// TextLayout measures and places text with its fonts, and the result goes to TextRasterizer,
// directly or through TextCache. Expected widths are mostly measured with the same fonts instead
// of written as numbers, so the checks compare layouts with each other. The test at the end stands
// outside the fixture, since it needs caches made from font paths that do not exist.
class TextLayoutTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so a test may meet a cache that others have already
  // used and must not count on a fresh one.
  static void SetUpTestSuite() { fonts = new FontCache(); }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }
  // A fatal failure here makes GoogleTest skip the test body, so a missing font ends in this
  // message and not in a string of puzzling width errors.
  void SetUp() override {
    ASSERT_TRUE(fonts->hasText()) << "Andika is missing: run scripts/setup.sh";
    ASSERT_TRUE(fonts->hasEmoji()) << "Noto Color Emoji is missing: run scripts/setup.sh";
  }
  // Measures without a box, so nothing wraps. The default of 32 has to match the default of
  // TextSettings::fontSize, because tests compare these widths with layouts whose settings leave
  // the size alone.
  static float Width(std::string_view text, float size = 32) {
    TextSettings s;
    s.fontSize = size;
    return TextLayout::PreferredSize(*fonts, text, s).x;
  }
  static inline FontCache* fonts = nullptr;
};

TEST_F(TextLayoutTest, WrapsWordsToTheWidth) {
  TextSettings s;
  float twoWords = Width("one two"), threeWords = Width("one two three");
  // Halfway between the two widths, the third word cannot fit on the first line whatever the
  // font's exact measures are.
  float box = (twoWords + threeWords) / 2;
  // A box height of 0 sets no limit: the two lines below still count as fitting.
  TextLayoutResult r = TextLayout::Layout(*fonts, "one two three four", s, {box, 0});
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_NEAR(r.lines[0].width, twoWords, 0.5f) << "the space where it wraps does not count";
  EXPECT_NEAR(r.lines[1].width, Width("three four"), 0.5f);
  EXPECT_GT(r.lines[1].baseline, r.lines[0].baseline);
  EXPECT_TRUE(r.fits);

  // Newlines always break; empty lines keep their height.
  EXPECT_EQ(TextLayout::Layout(*fonts, "a\nb", s, {1000, 0}).lines.size(), 2u);
  TextLayoutResult blank = TextLayout::Layout(*fonts, "a\n\nb", s, {1000, 0});
  ASSERT_EQ(blank.lines.size(), 3u);
  // From the first baseline to the third is two full line heights, which holds only if the empty
  // line between them takes as much room as a written one.
  EXPECT_NEAR(blank.lines[2].baseline - blank.lines[0].baseline, 2 * (blank.lines[0].ascent + blank.lines[0].descent),
              1.0f);

  // A word longer than the line breaks between letters rather than overflowing.
  float word = Width("abcdefghijklmnopqrstuvwxyz");
  // A line holds at most 1/2.5 = 0.4 of the word, so two lines reach 0.8 and a third is needed.
  TextLayoutResult longWord = TextLayout::Layout(*fonts, "abcdefghijklmnopqrstuvwxyz", s, {word / 2.5f, 0});
  EXPECT_GE(longWord.lines.size(), 3u);
  for (const TextLine& line : longWord.lines) EXPECT_LE(line.width, word / 2.5f + 0.01f);

  // Without wrapping the line stays whole and is reported as not fitting.
  s.wrap = false;
  TextLayoutResult noWrap = TextLayout::Layout(*fonts, "one two three four", s, {box, 0});
  EXPECT_EQ(noWrap.lines.size(), 1u);
  EXPECT_FALSE(noWrap.fits);
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlockInTheBox) {
  TextSettings s;
  float w = Width("Hi");
  struct Case {
    TextAlign align;
    float wantX;
  };
  // The free room, 300 - w, lies after the text, half on each side, or before it. Were "Hi" 40
  // wide, x would be 0, 130 and 260.
  for (Case c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, (300 - w) / 2}, Case{TextAlign::Right, 300 - w}}) {
    s.align = c.align;
    TextLayoutResult r = TextLayout::Layout(*fonts, "Hi", s, {300, 200});
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NEAR(r.lines[0].x, c.wantX, 0.5f);
    ASSERT_FALSE(r.runs.empty());
    // Glyph positions already include the line's offset; whoever draws a run must not add line.x
    // again.
    EXPECT_NEAR(r.runs[0].glyphs[0].x, c.wantX, 0.5f);
  }
  // An align tag sets the line it starts.
  s.align = TextAlign::Left;
  TextLayoutResult mixed = TextLayout::Layout(*fonts, "Hi\n<align=right>Hi</align>", s, {300, 200});
  ASSERT_EQ(mixed.lines.size(), 2u);
  EXPECT_NEAR(mixed.lines[0].x, 0, 0.5f);
  EXPECT_NEAR(mixed.lines[1].x, 300 - w, 0.5f);

  TextLayoutResult top = TextLayout::Layout(*fonts, "Hi", s, {300, 200});
  s.verticalAlign = VerticalAlign::Middle;
  TextLayoutResult middle = TextLayout::Layout(*fonts, "Hi", s, {300, 200});
  s.verticalAlign = VerticalAlign::Bottom;
  TextLayoutResult bottom = TextLayout::Layout(*fonts, "Hi", s, {300, 200});
  // With h the text's own height, the free room is 200 - h. Middle moves the baseline down by half
  // of it and Bottom by all of it; the tolerance leaves room for rounding.
  float h = top.preferredSize.y;
  EXPECT_NEAR(middle.lines[0].baseline - top.lines[0].baseline, (200 - h) / 2, 1.0f);
  EXPECT_NEAR(bottom.lines[0].baseline - top.lines[0].baseline, 200 - h, 1.0f);
}

TEST_F(TextLayoutTest, PreferredSizeGrowsWithTextAndSizeTags) {
  TextSettings s;
  Vector2 one = TextLayout::PreferredSize(*fonts, "Banana", s);
  Vector2 two = TextLayout::PreferredSize(*fonts, "Banana\nBanana", s);
  EXPECT_GT(one.x, 0);
  EXPECT_NEAR(two.x, one.x, 0.01f);
  EXPECT_NEAR(two.y, 2 * one.y, 1.0f);
  // A percentage is taken of the settings' size, so 200% of 32 is 64. The 5% tolerance is there
  // because glyph widths need not grow in exact step with the pixel size.
  Vector2 big = TextLayout::PreferredSize(*fonts, "<size=200%>Banana</size>", s);
  EXPECT_NEAR(big.x, 2 * one.x, one.x * 0.05f);
  // A bare number is a size in pixels, here half of 32. The tag is never closed and holds to the
  // end of the text.
  Vector2 px = TextLayout::PreferredSize(*fonts, "<size=16>Banana", s);
  EXPECT_NEAR(px.x, one.x / 2, one.x * 0.05f);
  EXPECT_GT(TextLayout::PreferredSize(*fonts, "<b>Banana</b>", s).x, one.x) << "bold face is wider";

  // Each change of size starts a new run with its own font: 32, then 64, then 10. The line's
  // ascent comes from the 64 px run, so the smaller letters share its baseline.
  TextLayoutResult r = TextLayout::Layout(*fonts, "a<size=200%>b</size><size=10>c", s, {0, 0});
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[0].font->pixelSize(), 32);
  EXPECT_EQ(r.runs[1].font->pixelSize(), 64);
  EXPECT_EQ(r.runs[2].font->pixelSize(), 10);
  EXPECT_EQ(r.lines[0].ascent, fonts->Get(FontStyle::Regular, 64)->ascent()) << "the tallest font sets the line";
}

TEST_F(TextLayoutTest, BestFitFindsTheLargestSizeThatFits) {
  TextSettings s;
  const char* text = "Rätt svar! Åtta äpplen och öl";
  struct Case {
    Vector2 box;
    float min, max;
  };
  for (Case c : {Case{{220, 90}, 8, 100}, Case{{600, 60}, 8, 100}, Case{{90, 300}, 10, 60}}) {
    float size = TextLayout::BestFitSize(*fonts, text, s, c.box, c.min, c.max);
    ASSERT_GE(size, c.min);
    ASSERT_LE(size, c.max);
    s.fontSize = size;
    EXPECT_TRUE(TextLayout::Layout(*fonts, text, s, c.box).fits) << size;
    // The size found must be the last that fits in whole-pixel steps: a result of 40 has to fit at
    // 40 and fail at 41. At c.max there is no larger size to try.
    if (size < c.max) {
      s.fontSize = size + 1;
      EXPECT_FALSE(TextLayout::Layout(*fonts, text, s, c.box).fits) << size + 1;
    }
  }
  EXPECT_EQ(TextLayout::BestFitSize(*fonts, "Hi", s, {5000, 5000}, 8, 72), 72);
  EXPECT_EQ(TextLayout::BestFitSize(*fonts, text, s, {10, 10}, 8, 72), 8) << "nothing fits: the minimum";
}

TEST_F(TextLayoutTest, SwedishLettersHaveTheirOwnGlyphs) {
  Font* font = fonts->Get(FontStyle::Regular, 40);
  ASSERT_NE(font, nullptr);
  // This reference is read again after six more GetGlyph calls, so a glyph once handed out has to
  // stay where it is while others are added.
  const Glyph& a = font->GetGlyph(U'a');
  for (char32_t cp : {U'å', U'ä', U'ö', U'Å', U'Ä', U'Ö'}) {
    const Glyph& g = font->GetGlyph(cp);
    EXPECT_FALSE(g.missing) << static_cast<int>(cp);
    EXPECT_GT(g.width, 0);
    // Starting from an int 0 keeps the sum from wrapping as bytes would; a sum above zero shows
    // that the glyph has ink and not just a size.
    EXPECT_GT(std::accumulate(g.coverage.begin(), g.coverage.end(), 0), 0);
    EXPECT_FALSE(g.color);
  }
  EXPECT_GT(font->GetGlyph(U'å').top, a.top) << "the ring sits above the a";
  EXPECT_GT(fonts->Get(FontStyle::Bold, 40)->GetGlyph(U'Ö').width, 0);
}

TEST_F(TextLayoutTest, EmojiComeInColourFromTheEmojiFont) {
  Font* font = fonts->Get(FontStyle::Regular, 48);
  const Glyph& banana = font->GetGlyph(U'🍌');
  EXPECT_TRUE(banana.color);
  EXPECT_FALSE(banana.missing);
  // Scaled from the 109 ppem strike so the emoji's em matches the text's.
  EXPECT_NEAR(banana.height, 128 * 48 / 109.0, 1.5);
  // At 48 px the factor is 48/109, about 0.44, which makes 128 into 56 and 136 into 60. The
  // tolerance of 1.5 covers rounding to whole pixels.
  EXPECT_NEAR(banana.advance, 136 * 48 / 109.0, 1.5);
  EXPECT_LE(banana.top, font->ascent() + 1) << "stays inside the line";

  // Zero-width marks of emoji sequences take no room; a code point no font has is marked
  // missing and drawn as a box, without crashing.
  EXPECT_EQ(font->GetGlyph(U'\uFE0F').advance, 0);
  EXPECT_EQ(font->GetGlyph(U'\u200D').advance, 0);
  EXPECT_TRUE(font->GetGlyph(U'\U0010FFFD').missing);
  TextSettings s;
  // A skin tone, a variation selector and a family joined by zero-width joiners, then the code
  // point without a glyph. The check asks for some width and leaves open how the sequences are
  // composed.
  TextLayoutResult r = TextLayout::Layout(*fonts, "👍🏽 ❤️ 👨‍👩‍👧 \U0010FFFD", s, {0, 0});
  EXPECT_GT(r.preferredSize.x, 0);
}

TEST_F(TextLayoutTest, EmojiEdgesAreStraightAlphaNotDarkened) {
  // At 109 px the strike is used unscaled: what is checked is only the premultiplied-to-straight
  // step. A premultiplied pixel never has a channel above its alpha; its straight colour
  // usually does. If the conversion were skipped, no edge pixel would be brighter than its alpha.
  const Glyph& g = fonts->Get(FontStyle::Regular, 109)->GetGlyph(U'🍌');
  ASSERT_TRUE(g.color);
  int edge = 0, brighter = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      Rgba8 p = g.image.GetPixel(x, y);
      // Faint pixels tell the two forms apart best. At alpha 100 a red of 250 is stored as 98 when
      // premultiplied, below its alpha, but as 250 when straight, well over the 108 asked for
      // below.
      if (p.a == 0 || p.a > 160) continue;
      ++edge;
      if (std::max({p.r, p.g, p.b}) > p.a + 8) ++brighter;
    }
  // Without a minimum count, an emoji with hardly any edge pixels would make the next check say
  // nothing.
  ASSERT_GT(edge, 20);
  // A majority is enough, because a dark colour can lie below its alpha even when it is straight.
  EXPECT_GT(brighter * 2, edge) << brighter << " of " << edge;

  // Drawn over white, the banana's semi-transparent rim must not be darker than the yellow
  // body next to it: a dark fringe would show as pixels with low red and green.
  TextSettings s;
  s.fontSize = 64;
  RenderedText text = TextRasterizer::Rasterize(TextLayout::Layout(*fonts, "🍌", s, {0, 0}));
  ASSERT_TRUE(text.texture);
  auto renderer = OffscreenRenderer::Create(text.texture->width(), text.texture->height());
  renderer->Clear(Color::White());
  // Source and target are the same rectangle, so pixel (x, y) of the shot shows pixel (x, y) of
  // the texture, unscaled.
  renderer->DrawTexture(*text.texture, Rect(0, 0, text.texture->width(), text.texture->height()),
                        Rect(0, 0, text.texture->width(), text.texture->height()), {});
  renderer->Present();
  Texture shot = renderer->ReadPixels();
  int rimDark = 0, rim = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      Rgba8 src = text.texture->GetPixel(x, y);
      if (src.a == 0 || src.a > 100) continue;
      ++rim;
      Rgba8 p = shot.GetPixel(x, y);
      if (p.r + p.g < 2 * 255 - 2 * src.a - 40) ++rimDark;  // darker than yellow-over-white can be
    }
  ASSERT_GT(rim, 10);
  EXPECT_LT(rimDark * 10, rim) << rimDark << " of " << rim;
}

TEST_F(TextLayoutTest, RasterisedTextKeepsItsColourToTheEdges) {
  TextSettings s;
  s.fontSize = 40;
  s.color = Color(1, 0, 0, 1);
  RenderedText text = TextRasterizer::Rasterize(TextLayout::Layout(*fonts, "Rätt svar! <b>Öl</b>", s, {0, 0}));
  ASSERT_TRUE(text.texture);
  int visible = 0, partial = 0, wrongColour = 0;
  for (int y = 0; y < text.texture->height(); ++y)
    for (int x = 0; x < text.texture->width(); ++x) {
      Rgba8 p = text.texture->GetPixel(x, y);
      if (p.a == 0) continue;
      ++visible;
      if (p.a < 255) ++partial;
      // A premultiplied edge pixel of alpha 128 would have a red of 128 and be counted here. The
      // margin of 1 allows for rounding.
      if (p.r < 254 || p.g > 1 || p.b > 1) ++wrongColour;
    }
  EXPECT_GT(visible, 200);
  EXPECT_GT(partial, 50) << "antialiased edges";
  EXPECT_EQ(wrongColour, 0) << "straight alpha: edge pixels keep the text colour";
  // The texture covers the ink even where it leaves the box (descenders, a box of 0 height).
  EXPECT_GE(text.texture->height(), static_cast<int>(text.layout.preferredSize.y) - 16);

  // A colour with alpha from the markup is at most that transparent.
  RenderedText half = TextRasterizer::Rasterize(TextLayout::Layout(*fonts, "<color=#0000ff80>H", s, {0, 0}));
  ASSERT_TRUE(half.texture);
  uint8_t maxAlpha = 0;
  for (int y = 0; y < half.texture->height(); ++y)
    for (int x = 0; x < half.texture->width(); ++x) maxAlpha = std::max(maxAlpha, half.texture->GetPixel(x, y).a);
  EXPECT_NEAR(maxAlpha, 128, 1);
  // Spaces have width but no ink, so there is no texture; callers must test for that before
  // drawing.
  EXPECT_FALSE(TextRasterizer::Rasterize(TextLayout::Layout(*fonts, "   ", s, {0, 0})).texture);
}

TEST_F(TextLayoutTest, CacheRasterisesEachLabelOnce) {
  // Room for two entries, so a third request has to push one out.
  TextCache cache(*fonts, 2);
  TextRequest a{"Hej", {}, {200, 50}, std::nullopt};
  TextRequest b = a;
  b.box.x = 300;  // another width is another entry
  TextRequest c = a;
  c.markup = "Då";
  const RenderedText& first = cache.Get(a);
  // The same address shows that a hit returns the stored entry itself and not an equal copy.
  EXPECT_EQ(&cache.Get(a), &first);
  EXPECT_EQ(cache.rasterizations(), 1u);
  cache.Get(b);
  EXPECT_EQ(cache.rasterizations(), 2u);
  cache.Get(a);  // a is now the most recent; c pushes b out
  cache.Get(c);
  EXPECT_EQ(cache.size(), 2u);
  // Still a hit: the count stays at 3, made up of a, b and c. Asking for b next makes it 4, since
  // b was the one dropped.
  cache.Get(a);
  EXPECT_EQ(cache.rasterizations(), 3u);
  cache.Get(b);
  EXPECT_EQ(cache.rasterizations(), 4u);

  // The pair is a range for best fit: the cache looks for a size from 8 to 80 and reports it in
  // layout.fontSize.
  TextRequest fit{"En lång mening som ska krympa", {}, {150, 80}, std::make_pair(8.0f, 80.0f)};
  const RenderedText& fitted = cache.Get(fit);
  EXPECT_LT(fitted.layout.fontSize, 80);
  EXPECT_TRUE(fitted.layout.fits);
}

TEST(TextFontFallback, MissingFontFilesAreReportedNotFatal) {
  // Has to exist before the FontCache, whose constructor already reports the files it cannot open.
  test::CapturedMediaLog log;
  // The regular path keeps its default, so text can still be laid out while the bold and emoji
  // files fail.
  FontFiles files;
  files.bold = "/no/such/bold.ttf";
  files.emoji = "/no/such/emoji.ttf";
  FontCache fonts(files);
  EXPECT_TRUE(log.Contains("cannot open the bold font /no/such/bold.ttf (from the Debian package fonts-sil-andika)"));
  EXPECT_TRUE(
      log.Contains("cannot open the emoji font /no/such/emoji.ttf (from the Debian package fonts-noto-color-emoji)"));
  TextSettings s;
  s.bold = true;  // made from the regular face
  EXPECT_GT(TextLayout::PreferredSize(fonts, "Bold 🍌", s).x, 0);
  EXPECT_TRUE(fonts.Get(FontStyle::Regular, 20)->GetGlyph(U'🍌').missing);

  // With no face at all the layout has no runs, and the rasteriser accepts such a result and gives
  // no texture: the text is absent, but nothing crashes.
  FontCache none(FontFiles{"/no/a.ttf", "/no/b.ttf", "/no/c.ttf"});
  EXPECT_FALSE(none.hasText());
  TextLayoutResult r = TextLayout::Layout(none, "Hej", s, {100, 40});
  EXPECT_TRUE(r.runs.empty());
  EXPECT_FALSE(TextRasterizer::Rasterize(r).texture);
}

}  // namespace
}  // namespace engine
