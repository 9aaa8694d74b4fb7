// The widget gallery drawn through the harness at 1920 × 1080, written to build/test/gallery.png
// for a person to look at, and probed at places whose colour follows from the layout.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/harness/Harness.h"
#include "engine/harness/WidgetGallery.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

TEST(GalleryTest, DrawsEveryWidgetAndPressesTheRealButtons) {
  Harness h;
  ASSERT_NE(WidgetGallery::Build(), nullptr);
  h.Step(2);
  auto* scroll = h.Find("ScrollView")->GetComponent<ScrollRect>();
  scroll->SetVerticalNormalizedPosition(0.6f);
  const Vector2 pressed = h.ScreenPointOf(h.Find("ButtonPressed"));
  h.PointerDown(pressed);
  // The mouse is busy holding the button down: a finger taps the field, whose caret then shows.
  const Vector2 field = h.ScreenPointOf(h.Find("InputFieldFilled"));
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 1;
  touch.tfinger.x = field.x / kReferenceResolution.x;
  touch.tfinger.y = field.y / kReferenceResolution.y;
  h.ui().HandleSdlEvent(touch);
  touch.type = SDL_FINGERUP;
  h.ui().HandleSdlEvent(touch);
  h.Step();
  const std::string path = test::TestOutputDir() + "/gallery.png";
  ASSERT_TRUE(h.Screenshot(path));
  auto shot = Texture::LoadPng(path);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->width(), kReferenceWidth);

  // The background, and a section panel's white inside.
  EXPECT_TRUE(test::PixelNear(*shot, 20, 1070, {236, 240, 247, 255}, 0));
  EXPECT_TRUE(test::PixelNear(*shot, 60, 500, {255, 255, 255, 255}, 0));
  // Buttons: normal blue, pressed the blue times the pressed tint, disabled faded onto white.
  const Vector2 normal = h.ScreenPointOf(h.Find("ButtonNormal"));
  const Vector2 disabled = h.ScreenPointOf(h.Find("ButtonDisabled"));
  auto at = [&](Vector2 p, int dx) { return shot->GetPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + 30); };
  EXPECT_EQ(at(normal, -130), (Rgba8{52, 120, 220, 255}));
  const Rgba8 down = at(pressed, -130);
  EXPECT_NEAR(down.b, 220 * 0.78, 2);
  const Rgba8 off = at(disabled, -130);
  EXPECT_NEAR(off.b, 255 * 0.5 + 220 * 0.78 * 0.5, 2);
  // Half alpha group: the red-pink button blended half onto white.
  const Vector2 faded = h.ScreenPointOf(h.Find("FadedButton"));
  const Rgba8 half = at(faded, -130);
  EXPECT_NEAR(half.r, (200 + 255) / 2, 2);
  EXPECT_NEAR(half.g, (60 + 255) / 2, 2);
  // The scroll view clips its list to the viewport: below it is the panel's white.
  GameObject* viewport = h.Find("ScrollView/Viewport");
  ASSERT_NE(viewport, nullptr);
  const Vector2 centre = h.ScreenPointOf(viewport);
  const float bottom = centre.y + viewport->transform().rect().height / 2;
  EXPECT_TRUE(
      test::PixelNear(*shot, static_cast<int>(centre.x), static_cast<int>(bottom) + 14, {255, 255, 255, 255}, 0));
  EXPECT_TRUE(h.Find("InputFieldFilled")->GetComponent<InputField>()->isFocused());
  EXPECT_EQ(h.Find("ButtonPressed")->GetComponent<Button>()->currentState(), Selectable::State::Pressed);
  h.PointerUp(pressed);
}

TEST(GalleryTest, TapsReachTheGalleryWidgets) {
  Harness h;
  WidgetGallery::Build();
  h.Step();
  int clicks = 0;
  h.Find("ButtonNormal")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  h.Find("ButtonDisabled")->GetComponent<Button>()->onClick.AddListener([&] { clicks += 100; });
  h.Find("FadedButton")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(h.Tap("ButtonNormal"));
  EXPECT_TRUE(h.Tap("ButtonDisabled"));
  EXPECT_TRUE(h.Tap("FadedButton"));
  EXPECT_FALSE(h.Tap("NoSuchButton"));
  EXPECT_TRUE(h.LogContains(LogLevel::Error, "nothing named NoSuchButton"));
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
