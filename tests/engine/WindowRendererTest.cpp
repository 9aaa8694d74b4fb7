// The window backend, on SDL's dummy video driver (no display needed).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

// Xlib and Mesa keep some allocations to process exit (in modules LSan cannot name); not ours.
class ScopedLeakCheckPause {
 public:
#if defined(__SANITIZE_ADDRESS__)
  ScopedLeakCheckPause() { __lsan_disable(); }
  ~ScopedLeakCheckPause() { __lsan_enable(); }
#endif
};

class ScopedVideoDriver {
 public:
  explicit ScopedVideoDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) previous_ = old;
    setenv("SDL_VIDEODRIVER", driver, 1);
  }
  ~ScopedVideoDriver() {
    if (previous_.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", previous_.c_str(), 1);
  }

 private:
  std::string previous_;
};

TEST(WindowRendererTest, DrawsIntoAWindowAndReportsItsSize) {
  ScopedVideoDriver driver("dummy");
  WindowSettings settings;
  settings.width = 320;
  settings.height = 200;
  auto window = SdlWindowRenderer::Create(settings);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->OutputSize(), Vector2(320, 200));
  EXPECT_EQ(window->WindowSize(), Vector2(320, 200));
  EXPECT_FALSE(window->IsFullscreen());
  window->Clear(Color::White());
  window->FillRect(Rect(10, 10, 20, 20), Color(1, 0, 0));
  window->BeginMask(Sprite(std::make_shared<Texture>(2, 2, Rgba8{0, 0, 0, 255})), Rect(100, 100, 10, 10));
  window->FillRect(Rect(0, 0, 320, 200), Color(0, 0, 1));
  window->EndMask();
  Texture shot = window->ReadPixels();
  window->Present();
  EXPECT_TRUE(test::PixelNear(shot, 15, 15, {255, 0, 0, 255}, 0));
  EXPECT_TRUE(test::PixelNear(shot, 105, 105, {0, 0, 255, 255}, 0));
  EXPECT_TRUE(test::PixelNear(shot, 95, 105, {255, 255, 255, 255}, 0));
  window->SetFullscreen(true);  // the dummy driver may or may not honour it; it must not fail
  window->SetFullscreen(false);
}

// Targets and masks drawn with half-transparent colour: the same pixels whether the renderer
// composites on the GPU (custom blend modes) or on the CPU.
void DrawCompositingScene(Renderer& r) {
  r.Clear(Color::White());
  auto target = r.CreateTarget(40, 40);
  ASSERT_NE(target, nullptr);
  r.BeginTarget(*target, {0, 0});
  r.Clear(Color::Clear());
  r.FillRect(Rect(0, 0, 20, 40), Color(1, 0, 0, 0.5f));
  r.FillRect(Rect(20, 0, 20, 40), Color(0, 0, 1));
  r.EndTarget();
  r.DrawTarget(*target, Rect(10, 10, 40, 40), {});
  auto mask = std::make_shared<Texture>(4, 4);
  for (int y = 0; y < 4; ++y) mask->SetPixel(0, y, {0, 0, 0, 255});  // left quarter only
  for (int y = 0; y < 4; ++y) mask->SetPixel(1, y, {0, 0, 0, 128});
  r.BeginMask(Sprite(mask), Rect(100, 10, 80, 40));
  r.FillRect(Rect(0, 0, 320, 200), Color(0, 0.5f, 0, 0.5f));
  r.EndMask();
  Texture shot = r.ReadPixels();
  EXPECT_TRUE(test::PixelNear(shot, 15, 30, {255, 127, 127, 255}, 3));
  EXPECT_TRUE(test::PixelNear(shot, 45, 30, {0, 0, 255, 255}, 1));
  EXPECT_TRUE(test::PixelNear(shot, 103, 30, {127, 191, 127, 255}, 3));
  EXPECT_TRUE(test::PixelNear(shot, 170, 30, {255, 255, 255, 255}, 0));
  EXPECT_TRUE(test::PixelNear(shot, 90, 30, {255, 255, 255, 255}, 0));
}

TEST(WindowRendererTest, CompositingMatchesOnBothPaths) {
  auto offscreen = OffscreenRenderer::Create(320, 200);
  ASSERT_NE(offscreen, nullptr);
  EXPECT_FALSE(offscreen->gpuCompositing()) << "the software renderer has no custom blend modes";
  DrawCompositingScene(*offscreen);
  // A hardware renderer needs a display; under Xvfb Mesa's software OpenGL will do.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: the GPU path was not exercised";
  ScopedVideoDriver driver("x11");
  ScopedLeakCheckPause pause;
  WindowSettings settings;
  settings.width = 320;
  settings.height = 200;
  settings.vsync = false;
  auto window = SdlWindowRenderer::Create(settings);
  ASSERT_NE(window, nullptr);
  if (!window->gpuCompositing()) GTEST_SKIP() << "this display's renderer has no custom blend modes";
  DrawCompositingScene(*window);
}

TEST(WindowRendererTest, NoDisplayGivesNullAndOneMessage) {
  ScopedVideoDriver driver("no-such-video");
  test::CapturedMediaLog log;
  EXPECT_EQ(SdlWindowRenderer::Create({}), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("no display"));
}

}  // namespace
}  // namespace engine
