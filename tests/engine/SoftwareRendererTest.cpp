// Offscreen renderer: screenshots probed at known pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

using test::PixelNear;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// Left half green, right half blue: shows where a sprite's left side ended up.
std::shared_ptr<Texture> TwoTone(int w, int h) {
  auto t = std::make_shared<Texture>(w, h, kBlue);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) t->SetPixel(x, y, kGreen);
  return t;
}

class SoftwareRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = OffscreenRenderer::Create(200, 150);
    ASSERT_NE(renderer, nullptr);
    renderer->Clear(Color::White());
  }
  Texture Shot() {
    renderer->Present();
    return renderer->ReadPixels();
  }
  std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(SoftwareRendererTest, FilledRectangleLandsOnItsPixels) {
  renderer->FillRect(Rect(10, 20, 30, 40), Color(1, 0, 0));
  Texture shot = Shot();
  EXPECT_EQ(renderer->OutputSize(), Vector2(200, 150));
  EXPECT_TRUE(PixelNear(shot, 10, 20, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 39, 59, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 9, 30, kWhite, 0));
  EXPECT_TRUE(PixelNear(shot, 40, 30, kWhite, 0));
  EXPECT_TRUE(PixelNear(shot, 20, 60, kWhite, 0));
}

TEST_F(SoftwareRendererTest, HalfTransparentColoursBlendStraight) {
  renderer->FillRect(Rect(0, 0, 50, 50), Color(1, 0, 0, 0.5f));  // red at half over white
  auto white = std::make_shared<Texture>(8, 8, kWhite);
  renderer->FillRect(Rect(100, 0, 50, 50), Color(1, 0, 0));
  DrawOptions blueHalf;
  blueHalf.tint = Color(0, 0, 1, 0.5f);  // a white texture tinted blue at half over red
  renderer->DrawSprite(Sprite(white), Rect(100, 0, 50, 50), blueHalf);
  // A half-transparent pixel in the texture itself, drawn over white.
  auto halfGreen = std::make_shared<Texture>(8, 8, Rgba8{0, 255, 0, 128});
  renderer->DrawSprite(Sprite(halfGreen), Rect(0, 100, 50, 50));
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 25, 25, {255, 127, 127, 255}, 3));
  EXPECT_TRUE(PixelNear(shot, 125, 25, {127, 0, 128, 255}, 3));
  EXPECT_TRUE(PixelNear(shot, 25, 125, {127, 255, 127, 255}, 3));
}

// Each turn is checked as SDL draws it (the first frame) and as drawn again from the sprite's kept
// drawing (the frames after).
TEST_F(SoftwareRendererTest, SpriteRotatesAboutItsPivotAndFlips) {
  auto tex = TwoTone(40, 20);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    renderer->Clear(Color::White());
    DrawOptions turn;
    turn.rotation = 90;  // clockwise: the green left half ends up on top
    renderer->DrawSprite(Sprite(tex), Rect(50, 50, 40, 20), turn);
    DrawOptions flip;
    flip.flipX = true;
    renderer->DrawSprite(Sprite(tex), Rect(120, 10, 40, 20), flip);
    // Pivot at the top-left corner: a quarter turn swings the sprite down-left of that corner.
    DrawOptions corner;
    corner.rotation = 90;
    corner.pivot = Vector2{0, 0};
    renderer->DrawSprite(Sprite(tex), Rect(150, 100, 40, 20), corner);
    // Flipped upside down, then turned half way round: a mirror image, the green half on the right.
    DrawOptions both;
    both.rotation = 180;
    both.flipY = true;
    renderer->DrawSprite(Sprite(tex), Rect(10, 110, 40, 20), both);
    Texture shot = Shot();
    EXPECT_TRUE(PixelNear(shot, 70, 45, kGreen, 8));
    EXPECT_TRUE(PixelNear(shot, 70, 75, kBlue, 8));
    EXPECT_TRUE(PixelNear(shot, 53, 60, kWhite, 0)) << "the unrotated sprite would cover this";
    EXPECT_TRUE(PixelNear(shot, 125, 20, kBlue, 0));
    EXPECT_TRUE(PixelNear(shot, 155, 20, kGreen, 0));
    EXPECT_TRUE(PixelNear(shot, 140, 110, kGreen, 8));
    EXPECT_TRUE(PixelNear(shot, 140, 135, kBlue, 8));
    EXPECT_TRUE(PixelNear(shot, 160, 110, kWhite, 0));
    EXPECT_TRUE(PixelNear(shot, 15, 120, kBlue, 8));
    EXPECT_TRUE(PixelNear(shot, 45, 120, kGreen, 8));
    EXPECT_TRUE(PixelNear(shot, 30, 106, kWhite, 0));
  }
}

TEST_F(SoftwareRendererTest, RotatedSpritesAreFilteredWithoutDarkFringes) {
  // A red square inside a transparent margin, as sprite art comes: its edge lies inside the image.
  // The other square fills its picture to the edge, where the kept drawing's frame fades it when
  // drawn again.
  auto inset = std::make_shared<Texture>(40, 40);
  for (int y = 3; y < 37; ++y)
    for (int x = 3; x < 37; ++x) inset->SetPixel(x, y, kRed);
  auto full = std::make_shared<Texture>(34, 34, kRed);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    renderer->Clear(Color::White());
    DrawOptions turn;
    turn.rotation = 30;
    renderer->DrawSprite(Sprite(inset), Rect(40, 50, 40, 40), turn);
    renderer->DrawSprite(Sprite(full), Rect(123, 53, 34, 34), turn);
    Texture shot = Shot();
    for (const int left : {20, 100}) {
      // SDL's own turn (the first frame) samples only where a whole pixel square lies inside the
      // picture, so a picture filled to its edge comes out jagged there.
      if (left == 100 && frame == 0) continue;
      int partial = 0, dark = 0;
      for (int y = 30; y < 110; ++y)
        for (int x = left; x < left + 80; ++x) {
          Rgba8 p = shot.GetPixel(x, y);
          if (p.g > 30 && p.g < 225) ++partial;  // between red and white
          if (p.r < 200) ++dark;                 // red over white never lowers red
        }
      EXPECT_GT(partial, 40) << "a rotated edge without filtering has no in-between pixels";
      EXPECT_EQ(dark, 0) << "transparent black was filtered into the edge";
    }
  }
}

TEST_F(SoftwareRendererTest, NineSliceKeepsItsCorners) {
  // 30x30: 10 px red corners, green edges, blue centre.
  auto tex = std::make_shared<Texture>(30, 30, kBlue);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      if (edgeX && edgeY)
        tex->SetPixel(x, y, kRed);
      else if (edgeX || edgeY)
        tex->SetPixel(x, y, kGreen);
    }
  Sprite sliced(tex, Rect(0, 0, 30, 30), {0.5f, 0.5f}, {10, 10, 10, 10});
  renderer->DrawSliced(sliced, Rect(10, 10, 120, 60));
  // Smaller than its borders: the corners shrink in proportion instead of overlapping.
  renderer->DrawSliced(sliced, Rect(150, 100, 10, 10));
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 12, 12, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 18, 18, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 127, 67, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 122, 62, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 60, 14, kGreen, 0));  // top edge, stretched sideways only
  EXPECT_TRUE(PixelNear(shot, 14, 40, kGreen, 0));  // left edge
  EXPECT_TRUE(PixelNear(shot, 70, 40, kBlue, 0));   // centre
  EXPECT_TRUE(PixelNear(shot, 23, 40, kBlue, 0));   // a plain stretch would be red/green here
  EXPECT_TRUE(PixelNear(shot, 151, 101, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 158, 108, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 161, 101, kWhite, 0));
}

TEST_F(SoftwareRendererTest, NineSliceAtFractionalPlacesHasNoSeams) {
  // An all-red sliced sprite drawn at a fractional place and border scale (a canvas at 2/3
  // scale): no white line may show between its parts.
  auto tex = std::make_shared<Texture>(30, 30, kRed);
  Sprite sliced(tex, Rect(0, 0, 30, 30), {0.5f, 0.5f}, {10, 10, 10, 10});
  DrawOptions options;
  renderer->DrawSliced(sliced, Rect(10.4f, 10.3f, 100.5f, 60.6f), options, 0.6667f);
  Texture shot = Shot();
  int gaps = 0;
  for (int y = 12; y < 69; ++y)
    for (int x = 12; x < 109; ++x)
      if (shot.GetPixel(x, y) != kRed) ++gaps;
  EXPECT_EQ(gaps, 0);
}

TEST_F(SoftwareRendererTest, ATurnedNineSliceDrawnAgainIsOnePictureWithoutSeams) {
  // A white sliced beam tinted green, turned about its left end: drawn again at one size it is
  // one turned picture, so along its middle every pixel is green, across where the parts meet.
  auto tex = std::make_shared<Texture>(30, 30, kWhite);
  Sprite sliced(tex, Rect(0, 0, 30, 30), {0.5f, 0.5f}, {10, 10, 10, 10});
  DrawOptions options;
  options.rotation = 10;
  options.pivot = Vector2{0, 0.5f};
  options.tint = Color(0, 1, 0);
  const Rect beam(20, 60, 160, 24);
  for (int frame = 0; frame < 3; ++frame) {
    renderer->Clear(Color::White());
    renderer->DrawSliced(sliced, beam, options);
    renderer->Present();
  }
  const Texture shot = renderer->ReadPixels();
  const float radians = 10 * 3.14159265f / 180;
  int off = 0;
  for (float along = 3; along <= 157; along += 1) {
    const int x = static_cast<int>(std::lround(beam.x + along * std::cos(radians)));
    const int y = static_cast<int>(std::lround(beam.y + beam.height / 2 + along * std::sin(radians)));
    if (!PixelNear(shot, x, y, kGreen, 8)) ++off;
  }
  EXPECT_EQ(off, 0) << "pixels along the beam's middle that are not its green";
}

TEST_F(SoftwareRendererTest, ClipRectanglesIntersectAndPop) {
  auto tex = TwoTone(100, 20);
  renderer->PushClip(Rect(0, 0, 100, 150));
  renderer->DrawSprite(Sprite(tex), Rect(20, 50, 100, 20));  // blue from x = 70, cut at x = 100
  renderer->PushClip(Rect(80, 0, 100, 150));                 // intersection: 80..100
  EXPECT_EQ(renderer->CurrentClip(), Rect(80, 0, 20, 150));
  renderer->FillRect(Rect(0, 100, 200, 20), Color(1, 0, 0));
  renderer->PopClip();
  renderer->PopClip();
  EXPECT_EQ(renderer->CurrentClip(), Rect(0, 0, 200, 150));
  renderer->FillRect(Rect(0, 130, 200, 10), Color(0, 0, 1));
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 60, 60, kGreen, 0));
  EXPECT_TRUE(PixelNear(shot, 99, 60, kBlue, 0));
  EXPECT_TRUE(PixelNear(shot, 101, 60, kWhite, 0));
  EXPECT_TRUE(PixelNear(shot, 79, 110, kWhite, 0));
  EXPECT_TRUE(PixelNear(shot, 85, 110, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 100, 110, kWhite, 0));
  EXPECT_TRUE(PixelNear(shot, 5, 135, kBlue, 0));
  EXPECT_TRUE(PixelNear(shot, 195, 135, kBlue, 0));
}

TEST_F(SoftwareRendererTest, EmptyClipDropsDrawing) {
  renderer->PushClip(Rect(10, 10, 20, 20));
  renderer->PushClip(Rect(50, 50, 20, 20));  // disjoint: nothing is visible
  renderer->FillRect(Rect(0, 0, 200, 150), Color(1, 0, 0));
  renderer->PopClip();
  renderer->PopClip();
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 15, 15, kWhite, 0));
  EXPECT_TRUE(PixelNear(shot, 55, 55, kWhite, 0));
}

// A 40x40 mask: opaque inside a circle of radius 15 about its centre, transparent outside.
std::shared_ptr<Texture> CircleMask() {
  auto mask = std::make_shared<Texture>(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (std::hypot(x + 0.5 - 20, y + 0.5 - 20) <= 15) mask->SetPixel(x, y, {0, 0, 0, 255});
  return mask;
}

TEST_F(SoftwareRendererTest, MaskShowsContentOnlyInsideItsSilhouette) {
  Sprite mask(CircleMask());
  renderer->BeginMask(mask, Rect(100, 50, 80, 80));  // scaled up 2x: radius 30 about (140, 90)
  renderer->FillRect(Rect(0, 0, 200, 90), Color(0, 1, 0));
  renderer->FillRect(Rect(0, 90, 200, 60), Color(1, 0, 0, 0.5f));  // half-transparent filler
  renderer->EndMask();
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 140, 70, kGreen, 1)) << "full colour inside, not darkened";
  EXPECT_TRUE(PixelNear(shot, 140, 110, {255, 127, 127, 255}, 3)) << "half-transparent red over white";
  EXPECT_TRUE(PixelNear(shot, 104, 54, kWhite, 0)) << "mask corner is transparent";
  EXPECT_TRUE(PixelNear(shot, 50, 90, kWhite, 0)) << "outside the mask rectangle";
  EXPECT_TRUE(PixelNear(shot, 175, 70, kWhite, 0));
  // The circle's edge is partly covered, not a hard step.
  int partial = 0;
  for (int x = 150; x < 180; ++x)
    if (Rgba8 p = shot.GetPixel(x, 70); p.r > 20 && p.r < 235) ++partial;
  EXPECT_GE(partial, 1);
}

TEST_F(SoftwareRendererTest, MasksNestAndRespectTheClip) {
  Sprite mask(CircleMask());
  renderer->PushClip(Rect(0, 0, 140, 150));  // cuts the right half of the masked disc
  renderer->BeginMask(mask, Rect(100, 50, 80, 80));
  renderer->FillRect(Rect(0, 0, 200, 150), Color(0, 0, 1));
  renderer->BeginMask(Sprite(std::make_shared<Texture>(4, 4, Rgba8{0, 0, 0, 255})), Rect(110, 80, 20, 20));
  renderer->FillRect(Rect(0, 0, 200, 150), Color(1, 0, 0));
  renderer->EndMask();
  renderer->EndMask();
  renderer->PopClip();
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 120, 70, kBlue, 1));
  EXPECT_TRUE(PixelNear(shot, 120, 90, kRed, 1));
  EXPECT_TRUE(PixelNear(shot, 150, 90, kWhite, 0)) << "clipped";
  EXPECT_TRUE(PixelNear(shot, 60, 90, kWhite, 0));
}

TEST_F(SoftwareRendererTest, RenderTargetKeepsStraightColourAndDrawsLikeATexture) {
  auto target = renderer->CreateTarget(20, 20);
  ASSERT_NE(target, nullptr);
  renderer->BeginTarget(*target, Vector2(150, 10));  // window coordinates stay as they are
  EXPECT_EQ(renderer->OutputSize(), Vector2(200, 150)) << "the output, not the target";
  EXPECT_EQ(renderer->ReadPixels().width(), 200);
  renderer->FillRect(Rect(150, 10, 10, 20), Color(1, 0, 0, 0.5f));
  renderer->FillRect(Rect(160, 10, 10, 20), Color(0, 0, 1));
  renderer->EndTarget();
  Texture content = renderer->ReadTarget(*target);
  EXPECT_TRUE(PixelNear(content, 5, 5, {255, 0, 0, 128}, 2));
  EXPECT_TRUE(PixelNear(content, 15, 5, kBlue, 0));
  renderer->DrawTarget(*target, Rect(10, 10, 40, 40), {});  // scaled 2x
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 15, 25, {255, 127, 127, 255}, 3));
  EXPECT_TRUE(PixelNear(shot, 45, 25, kBlue, 2));
  EXPECT_TRUE(PixelNear(shot, 155, 15, kWhite, 0)) << "target drawing does not reach the window";
  // Drawing into it again after it was shown keeps what was there.
  renderer->BeginTarget(*target, Vector2(0, 0));
  renderer->FillRect(Rect(0, 0, 5, 5), Color(0, 1, 0));
  renderer->EndTarget();
  content = renderer->ReadTarget(*target);
  EXPECT_TRUE(PixelNear(content, 2, 2, kGreen, 0));
  EXPECT_TRUE(PixelNear(content, 7, 7, {255, 0, 0, 128}, 2));
}

TEST_F(SoftwareRendererTest, ATurnedSpriteReachesAllOfATargetWiderThanTheWindow) {
  // The target is wider than the 200-pixel window: its own size bounds a turned draw, drawn by
  // SDL the first time and from the sprite's kept drawing after.
  auto tex = TwoTone(40, 20);
  auto target = renderer->CreateTarget(300, 40);
  ASSERT_NE(target, nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    renderer->BeginTarget(*target, Vector2(0, 0));
    renderer->Clear(Color(0, 0, 0, 0));
    DrawOptions half;
    half.rotation = 180;  // the green half ends up on the right
    renderer->DrawSprite(Sprite(tex), Rect(230, 10, 40, 20), half);
    renderer->EndTarget();
    const Texture content = renderer->ReadTarget(*target);
    EXPECT_TRUE(PixelNear(content, 240, 20, kBlue, 8));
    EXPECT_TRUE(PixelNear(content, 260, 20, kGreen, 8));
    EXPECT_TRUE(PixelNear(content, 250, 5, {0, 0, 0, 0}, 0));
    renderer->Present();
  }
}

TEST_F(SoftwareRendererTest, RoundedRectangleHasSmoothCornersAndFullSides) {
  renderer->FillRoundedRect(Rect(20, 20, 100, 60), 20, Color(1, 0, 0));
  renderer->FillRoundedRect(Rect(150, 20, 20, 20), 50, Color(0, 0, 1));  // radius clamped to 10
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 21, 21, kWhite, 0));
  EXPECT_TRUE(PixelNear(shot, 40, 40, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 70, 20, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 20, 50, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 119, 50, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 70, 79, kRed, 0));
  // The arc about the corner's centre (40, 40) is antialiased: partly covered pixels along it.
  int partial = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 20; x < 40; ++x)
      if (Rgba8 p = shot.GetPixel(x, y); p.g > 20 && p.g < 235) ++partial;
  EXPECT_GE(partial, 15);
  EXPECT_TRUE(PixelNear(shot, 160, 30, kBlue, 0));
  EXPECT_TRUE(PixelNear(shot, 150, 20, kWhite, 0));
}

TEST_F(SoftwareRendererTest, ChangedPixelsReachTheNextDraw) {
  auto tex = std::make_shared<Texture>(4, 4, kRed);
  renderer->DrawSprite(Sprite(tex), Rect(0, 0, 20, 20));
  tex->Fill(kBlue);
  renderer->DrawSprite(Sprite(tex), Rect(40, 0, 20, 20));
  Texture shot = Shot();
  EXPECT_TRUE(PixelNear(shot, 10, 10, kRed, 0));
  EXPECT_TRUE(PixelNear(shot, 50, 10, kBlue, 0));
}

TEST(SoftwareRendererLifetime, TexturesAndRenderersMayDieInEitherOrder) {
  auto early = std::make_shared<Texture>(4, 4, kRed);
  auto late = std::make_shared<Texture>(4, 4, kRed);
  {
    auto renderer = OffscreenRenderer::Create(16, 16);
    ASSERT_NE(renderer, nullptr);
    renderer->DrawSprite(Sprite(early), Rect(0, 0, 8, 8));
    renderer->DrawSprite(Sprite(late), Rect(8, 8, 8, 8));
    auto target = renderer->CreateTarget(4, 4);
    early.reset();  // frees its GPU copy while the renderer lives
    renderer->Present();
  }
  // The renderer is gone; the texture must not free the copy SDL already freed (ASan checks).
  auto other = OffscreenRenderer::Create(16, 16);
  ASSERT_NE(other, nullptr);
  other->DrawSprite(Sprite(late), Rect(0, 0, 16, 16));
  other->Present();
  EXPECT_TRUE(PixelNear(other->ReadPixels(), 8, 8, kRed, 0));
}

TEST(SoftwareRendererMisuse, UnbalancedCallsAreReportedAndRecovered) {
  test::CapturedMediaLog log;
  EXPECT_EQ(OffscreenRenderer::Create(0, 10), nullptr);
  auto renderer = OffscreenRenderer::Create(20, 20);
  ASSERT_NE(renderer, nullptr);
  renderer->PopClip();
  renderer->EndMask();
  renderer->EndTarget();
  renderer->BeginMask(Sprite(), Rect(0, 0, 10, 10));  // no texture: content hidden
  renderer->FillRect(Rect(0, 0, 20, 20), Color(1, 0, 0));
  renderer->EndMask();
  renderer->PushClip(Rect(0, 0, 5, 5));
  renderer->BeginMask(Sprite(CircleMask()), Rect(0, 0, 20, 20));
  renderer->Present();  // closes the open mask and clip
  renderer->Clear(Color::White());
  renderer->FillRect(Rect(10, 10, 5, 5), Color(0, 0, 1));
  renderer->Present();
  Texture shot = renderer->ReadPixels();
  EXPECT_TRUE(PixelNear(shot, 12, 12, kBlue, 0));
  EXPECT_TRUE(log.Contains("PopClip without"));
  EXPECT_TRUE(log.Contains("EndMask without"));
  EXPECT_TRUE(log.Contains("EndTarget without"));
  EXPECT_TRUE(log.Contains("empty mask"));
  EXPECT_TRUE(log.Contains("closing them"));
}

}  // namespace
}  // namespace engine
