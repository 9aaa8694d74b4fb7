// A small scene with everything the widgets will draw with, written to media_sample.png in the
// build folder for a person to look at, and probed at a few places.

#include <gtest/gtest.h>

#include "engine/render/OffscreenRenderer.h"
#include "engine/text/TextCache.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

TEST(MediaSampleSceneTest, RendersTextPanelsAndAMaskedFill) {
  FontCache fonts;
  ASSERT_TRUE(fonts.hasText());
  TextCache texts(fonts);
  auto renderer = OffscreenRenderer::Create(960, 540);
  ASSERT_NE(renderer, nullptr);
  const Color background = Color::FromBytes(255, 248, 231);
  const Color panel = Color::FromBytes(64, 140, 200);
  renderer->Clear(background);

  // A panel with a title and a paragraph.
  renderer->FillRoundedRect(Rect(20, 20, 560, 300), 36, panel);
  renderer->FillRoundedRect(Rect(40, 110, 520, 190), 24, Color(1, 1, 1, 0.85f));
  TextSettings title;
  title.fontSize = 38;
  title.bold = true;
  title.color = Color::White();
  title.align = TextAlign::Center;
  texts.Draw(*renderer, {"Rätt svar! Åtta äpplen och öl", title, {560, 0}, std::nullopt}, {20, 36});
  TextSettings body;
  body.fontSize = 28;
  body.color = Color::FromBytes(40, 40, 40);
  body.align = TextAlign::Center;
  body.verticalAlign = VerticalAlign::Middle;
  texts.Draw(*renderer,
             {"En <color=#e0a000><b>banan</b></color> 🍌 ger energi. <size=70%>Liten text</size>, "
              "<size=130%>stor text</size> och <color=#d0303080>halvgenomskinlig röd</color>.",
              body,
              {500, 180},
              std::nullopt},
             {50, 115});

  // Sizes, left and right aligned, and best fit into a small box (outlined in grey).
  TextSettings sizes;
  sizes.color = Color::FromBytes(30, 60, 30);
  float y = 340;
  for (float size : {14.0f, 20.0f, 32.0f}) {
    sizes.fontSize = size;
    texts.Draw(*renderer,
               {"Andika " + std::to_string(static_cast<int>(size)) + " px: ÅÄÖ åäö", sizes, {0, 0}, std::nullopt},
               {24, y});
    y += size * 1.7f;
  }
  renderer->FillRect(Rect(330, 350, 240, 70), Color(0, 0, 0, 0.15f));
  TextSettings fit;
  fit.fontSize = 60;
  fit.color = Color::FromBytes(120, 0, 120);
  fit.align = TextAlign::Right;
  texts.Draw(*renderer, {"Best fit krymper texten tills den får plats", fit, {240, 70}, std::make_pair(8.0f, 60.0f)},
             {330, 350});

  // The sugar game's fill: a banana silhouette as the mask, bars of sugar filling it from below.
  Font* emojiFont = fonts.Get(FontStyle::Regular, 109);
  const Glyph& banana = emojiFont->GetGlyph(U'🍌');
  ASSERT_TRUE(banana.color);
  auto bananaTexture = std::make_shared<Texture>(banana.image);
  Sprite bananaSprite(bananaTexture);
  Rect food(640, 40, 272, 256);
  DrawOptions faded;
  faded.tint = Color(1, 1, 1, 0.35f);
  renderer->DrawSprite(bananaSprite, food, faded);
  renderer->BeginMask(bananaSprite, food);
  for (int i = 0; i < 6; ++i) {
    renderer->FillRect(Rect(food.x, food.yMax() - 24.0f * static_cast<float>(i + 1), food.width, 20),
                       Color::FromBytes(250, 200, 215));
    renderer->FillRect(Rect(food.x, food.yMax() - 24.0f * static_cast<float>(i + 1) + 20, food.width, 4),
                       Color::FromBytes(230, 120, 40));
  }
  renderer->EndMask();
  TextSettings caption;
  caption.fontSize = 26;
  caption.align = TextAlign::Center;
  caption.color = Color::FromBytes(200, 80, 20);
  texts.Draw(*renderer, {"Socker: 12 g", caption, {272, 0}, std::nullopt}, {640, 300});

  // A big emoji drawn straight from the text path, and a rotated, tinted copy.
  TextSettings big;
  big.fontSize = 96;
  texts.Draw(*renderer, {"🍌🍎", big, {0, 0}, std::nullopt}, {640, 360});
  DrawOptions turned;
  turned.rotation = -20;
  turned.tint = Color(1, 1, 1, 0.8f);
  renderer->DrawSprite(bananaSprite, Rect(880, 420, 68, 64), turned);

  renderer->Present();
  std::string path = test::TestOutputDir() + "/media_sample.png";
  ASSERT_TRUE(renderer->SavePng(path));

  auto saved = Texture::LoadPng(path);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->width(), 960);
  EXPECT_EQ(saved->height(), 540);
  EXPECT_TRUE(test::PixelNear(*saved, 30, 300, Rgba8::FromColor(panel), 1)) << "panel edge band";
  EXPECT_TRUE(test::PixelNear(*saved, 21, 21, Rgba8::FromColor(background), 1)) << "outside the rounded corner";
  // Inside the mask rectangle but outside the banana's silhouette the fill must not show.
  int outsideSilhouette = 0, filledInside = 0;
  for (int yy = 0; yy < bananaTexture->height(); ++yy) {
    for (int xx = 0; xx < bananaTexture->width(); ++xx) {
      int sx = static_cast<int>(food.x) + xx * 2, sy = static_cast<int>(food.y) + yy * 2;
      if (sy < food.yMax() - 144) continue;  // above the fill
      Rgba8 m = bananaTexture->GetPixel(xx, yy);
      Rgba8 p = saved->GetPixel(sx, sy);
      if (m.a == 0 && bananaTexture->GetPixel(xx + 1, yy).a == 0 && bananaTexture->GetPixel(xx, yy + 1).a == 0 &&
          bananaTexture->GetPixel(xx - 1, yy).a == 0 && bananaTexture->GetPixel(xx, yy - 1).a == 0) {
        // The fills are opaque pink and orange: a leak shows as exactly those colours.
        if (p == Rgba8{250, 200, 215, 255} || p == Rgba8{230, 120, 40, 255}) ++outsideSilhouette;
      } else if (m.a == 255 && (p == Rgba8{250, 200, 215, 255} || p == Rgba8{230, 120, 40, 255})) {
        ++filledInside;
      }
    }
  }
  EXPECT_EQ(outsideSilhouette, 0);
  EXPECT_GT(filledInside, 500);
}

}  // namespace
}  // namespace engine
