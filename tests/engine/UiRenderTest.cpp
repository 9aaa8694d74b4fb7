// The interface tree drawn through both renderer backends: tree order, canvas group alpha
// multiplied through nesting, rectangular and alpha-mask clipping, drop shadows, turned images
// and rich-text colours — probed at pixels whose colour follows from the layout.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

// Builds small interface trees in a live Scene and checks what comes out, mostly by pixel. One
// probe scene runs on both backends, so both must give the same colours within the same
// tolerances. The text tests measure preferred widths without drawing, or draw dark text and find
// the extent of its ink. The drawing tests first remove the canvas scaler, so that layout
// coordinates serve as pixel coordinates, and call Render before ReadPixels.
Image* Box(GameObject* parent, Rect pixels, Color color) {
  Image* image = UiFactory::CreateImage("Box", parent, color);
  UiFactory::PlaceTopLeft(image->gameObject(), {pixels.x, pixels.y}, pixels.size());
  return image;
}

// Builds the probe scene on a 400 × 300 canvas at scale 1 and checks its pixels.
void DrawAndProbe(Renderer& renderer) {
  Scene scene;
  GameObject* canvas = UiFactory::CreateCanvas("Canvas");
  Object::DestroyImmediate(canvas->GetComponent<CanvasScaler>());  // one layout unit per pixel
  Box(canvas, {0, 0, 400, 300}, Color::White());
  Box(canvas, {10, 10, 50, 50}, Color(1, 0, 0));
  Box(canvas, {40, 40, 50, 50}, Color(0, 0, 1));  // later: on top where they overlap

  GameObject* half = UiFactory::CreateObject("Half", canvas);
  UiFactory::Stretch(half);
  half->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Box(half, {100, 10, 40, 40}, Color(0, 0, 1));
  GameObject* quarter = UiFactory::CreateObject("Quarter", half);
  UiFactory::Stretch(quarter);
  // Nested alphas multiply: 0.5 × 0.5 = 0.25. Black at 0.25 over white leaves 255 × 0.75 = 191,
  // while the blue box under the outer group alone leaves 127 in red and green.
  quarter->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Box(quarter, {150, 10, 40, 40}, Color(0, 0, 0));

  Image* viewport = Box(canvas, {200, 10, 50, 50}, Color::White());
  viewport->gameObject()->AddComponent<RectMask>();
  // Placed relative to the viewport at (200, 10), this box would cover x 180 to 280 and y 0 to
  // 100. The probes at (190, 35) and (225, 65) lie inside that area but outside the viewport, so
  // they must stay white.
  Box(viewport->gameObject(), {-20, -10, 100, 100}, Color(1, 1, 0));

  auto maskTexture = std::make_shared<Texture>(2, 1);
  maskTexture->SetPixel(0, 0, {255, 255, 255, 255});  // left half opaque, right half clear
  Image* masked = Box(canvas, {10, 100, 100, 50}, Color::White());
  // The two texels are stretched over 100 pixels, so the opaque half ends at x = 60. The probes at
  // x = 20 and x = 100 keep well away from that edge, where filtering could blend the halves.
  masked->sprite = Sprite(maskTexture);
  masked->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  Box(masked->gameObject(), {0, 0, 100, 50}, Color(1, 0, 1));

  Image* card = Box(canvas, {300, 100, 40, 40}, Color(0, 1, 0));
  auto* shadow = card->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = Color(0, 0, 0, 1);
  // Layout y points up, so -6 moves the shadow down. It covers x 306 to 346 and y 106 to 146, and
  // (343, 143) lies in it but past the card's edges at 340 and 140.
  shadow->effectDistance = {6, -6};
  Image* noShadow = Box(canvas, {300, 200, 40, 40}, Color(0, 1, 0));
  noShadow->gameObject()->AddComponent<Shadow>()->SetEnabled(false);

  // 80 × 20, turned a quarter: it covers 20 × 80 about its centre (170, 230).
  Image* bar = Box(canvas, {130, 220, 80, 20}, Color(0, 0.5f, 0));
  bar->transform().SetPivot({0.5f, 0.5f});
  // Set after the pivot, because the position places the pivot: the bar's centre now lies 170
  // pixels right of and 230 below the canvas corner.
  bar->transform().SetAnchoredPosition({170, -230});
  bar->transform().SetLocalRotation(90);

  Text* text = UiFactory::CreateText("Text", canvas, "<color=#ff0000>HHH</color><color=#0000ff>HHH</color>", 40);
  UiFactory::PlaceTopLeft(text->gameObject(), {200, 240}, {190, 60});
  // Both words must share one line: a wrapped second line would start again at the left and break
  // the red-before-blue comparison.
  text->wrap = false;

  UiSystem ui(scene, &renderer);
  ui.Render();
  Texture shot = renderer.ReadPixels();
  shot.WritePng(test::TestOutputDir() + "/ui_probe.png");
  EXPECT_TRUE(test::PixelNear(shot, 20, 20, {255, 0, 0, 255}, 0)) << "first box";
  EXPECT_TRUE(test::PixelNear(shot, 50, 50, {0, 0, 255, 255}, 0)) << "the later box on top";
  EXPECT_TRUE(test::PixelNear(shot, 120, 30, {127, 127, 255, 255}, 2)) << "half alpha";
  EXPECT_TRUE(test::PixelNear(shot, 170, 30, {191, 191, 191, 255}, 2)) << "half of half";
  EXPECT_TRUE(test::PixelNear(shot, 225, 35, {255, 255, 0, 255}, 0)) << "inside the rect mask";
  EXPECT_TRUE(test::PixelNear(shot, 190, 35, {255, 255, 255, 255}, 0)) << "clipped left of it";
  EXPECT_TRUE(test::PixelNear(shot, 225, 65, {255, 255, 255, 255}, 0)) << "clipped below it";
  EXPECT_TRUE(test::PixelNear(shot, 20, 125, {255, 0, 255, 255}, 2)) << "mask opaque";
  EXPECT_TRUE(test::PixelNear(shot, 100, 125, {255, 255, 255, 255}, 2)) << "mask clear, graphic hidden";
  EXPECT_TRUE(test::PixelNear(shot, 320, 120, {0, 255, 0, 255}, 0)) << "the card over its shadow";
  EXPECT_TRUE(test::PixelNear(shot, 343, 143, {0, 0, 0, 255}, 0)) << "the shadow, down and right";
  EXPECT_TRUE(test::PixelNear(shot, 343, 243, {255, 255, 255, 255}, 0)) << "shadow switched off";
  EXPECT_TRUE(test::PixelNear(shot, 170, 197, {0, 128, 0, 255}, 1)) << "turned bar, top";
  EXPECT_TRUE(test::PixelNear(shot, 140, 230, {255, 255, 255, 255}, 0)) << "turned bar, no longer wide";
  // These start values lie at opposite ends, so with no letters found the order check would pass
  // as 0 < 400. The two counts above 50 rule that out.
  int red = 0, blue = 0, redRight = 0, blueLeft = 400;
  for (int y = 240; y < 300; ++y) {
    for (int x = 200; x < 390; ++x) {
      const Rgba8 p = shot.GetPixel(x, y);
      // Takes nearly pure colour: edge pixels blended with the white background have too much
      // green to count.
      if (p.r > 200 && p.g < 60 && p.b < 60) {
        ++red;
        redRight = std::max(redRight, x);
      }
      if (p.b > 200 && p.g < 60 && p.r < 60) {
        ++blue;
        blueLeft = std::min(blueLeft, x);
      }
    }
  }
  EXPECT_GT(red, 50);
  EXPECT_GT(blue, 50);
  EXPECT_LT(redRight, blueLeft) << "red letters first, then blue";
}

TEST(UiRenderTest, OffscreenBackend) {
  auto renderer = OffscreenRenderer::Create(400, 300);
  ASSERT_NE(renderer, nullptr);
  DrawAndProbe(*renderer);
}

TEST(UiRenderTest, WindowBackend) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied at once, since setenv may invalidate the pointer that getenv returned.
  const std::string previous = old ? old : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  WindowSettings settings;
  settings.width = 400;
  settings.height = 300;
  auto window = SdlWindowRenderer::Create(settings);
  // Put back before the assertion below, which returns from the test on failure and would leave
  // the dummy driver set for later tests.
  if (previous.empty()) {
    unsetenv("SDL_VIDEODRIVER");
  } else {
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  }
  ASSERT_NE(window, nullptr);
  DrawAndProbe(*window);
}

TEST(UiTextTest, UnknownTagsShowAsWrittenAndKnownOnesDoNot) {
  Scene scene;
  GameObject* canvas = UiFactory::CreateCanvas("Canvas");
  canvas->GetComponent<Canvas>()->ApplyScreenSize(kReferenceResolution);
  Text* text = UiFactory::CreateText("Text", canvas, "", 40);
  auto width = [&](const std::string& markup, bool rich) {
    text->SetText(markup);
    text->richText = rich;
    return text->PreferredLayoutSize(0).x;
  };
  EXPECT_EQ(width("<nope>x", true), width("<nope>x", false));
  EXPECT_EQ(width("<b>x</b>", true), width("<b>x</b>", true));
  // With markup off all 24 characters are laid out, with it on just the x, so a quarter is a
  // generous bound for letters of unequal width.
  EXPECT_LT(width("<color=#ff0000>x</color>", true), width("<color=#ff0000>x</color>", false) / 4);
  EXPECT_NEAR(width("<size=200%>x</size>", true), 2 * width("x", true), 3);
  EXPECT_GT(width("<b>xxxx</b>", true), width("xxxx", true)) << "bold is wider";
}

// The rows and columns that hold dark ink in a picture: its text's height and width in pixels.
struct InkExtent {
  // -1 means no ink was found; the callers check top for it before they compare extents.
  int top = -1, bottom = -1, left = -1, right = -1;
};
InkExtent InkOf(const Texture& shot) {
  InkExtent e;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const Rgba8 p = shot.GetPixel(x, y);
      if (p.r > 128 || p.g > 128 || p.b > 128) continue;
      if (e.top < 0) e.top = y;
      e.bottom = y;
      // left needs its own first case, as min would keep the -1; for right, -1 is already below
      // any column.
      e.left = e.left < 0 ? x : std::min(e.left, x);
      e.right = std::max(e.right, x);
    }
  }
  return e;
}

TEST(UiTextTest, SqueezedInXKeepsItsLinesAndSqueezesTheGlyphs) {
  auto renderer = OffscreenRenderer::Create(600, 200);
  ASSERT_NE(renderer, nullptr);
  Scene scene;
  GameObject* canvas = UiFactory::CreateCanvas("Canvas");
  Object::DestroyImmediate(canvas->GetComponent<CanvasScaler>());
  Box(canvas, {0, 0, 600, 200}, Color::White());
  GameObject* box = UiFactory::CreateObject("Box", canvas);
  UiFactory::PlaceTopLeft(box, {20, 20}, {560, 160});
  Text* text = UiFactory::CreateText("Text", box, "Choose a game!", 40);
  UiFactory::Stretch(text->gameObject());
  UiSystem ui(scene, renderer.get());

  ui.Render();
  const InkExtent full = InkOf(renderer->ReadPixels());
  // Without this, two empty pictures would both give extents of 0 and pass the comparisons below.
  ASSERT_GE(full.top, 0);
  // What an opening speech bubble does: the box at 40 % of its width.
  box->transform().SetPivot({0, 1});
  // The box shrinks from 560 to 224 pixels on screen, but wrapping must still use the unscaled
  // 560, or the text could break into more lines and its ink grow taller. The glyphs shrink
  // instead: ink 300 pixels wide should come out near 120.
  box->transform().SetLocalScale({0.4f, 1, 1});
  ui.Render();
  const InkExtent squeezed = InkOf(renderer->ReadPixels());
  ASSERT_GE(squeezed.top, 0);
  EXPECT_NEAR(squeezed.bottom - squeezed.top, full.bottom - full.top, 2) << "still one line, not wrapped anew";
  EXPECT_NEAR(squeezed.right - squeezed.left, 0.4f * static_cast<float>(full.right - full.left), 4);

  box->transform().SetLocalScale({0, 1, 1});
  ui.Render();
  EXPECT_LT(InkOf(renderer->ReadPixels()).top, 0) << "nothing drawn at width 0";
}

}  // namespace
}  // namespace engine
