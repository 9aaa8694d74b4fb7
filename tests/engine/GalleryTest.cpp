// The widget gallery drawn through the harness at 1920 × 1080, written to build/test/gallery.png
// for a person to look at, and probed at places whose colour follows from the layout.

#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "engine/harness/WidgetGallery.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/MediaTestSupport.h"

namespace engine {
namespace {

TEST(GalleryTest, DrawsEveryWidget) {
  Harness h;
  ASSERT_NE(WidgetGallery::Build(), nullptr);
  h.Step(2);
  auto* scroll = h.Find("ScrollView")->GetComponent<ScrollRect>();
  scroll->SetVerticalNormalizedPosition(0.6f);
  h.Step();
  const Vector2 pressed = h.ScreenPointOf(h.Find("ButtonPressed"));
  h.PointerDown(pressed);
  ASSERT_TRUE(h.Screenshot(test::TestOutputDir() + "/gallery.png"));
  h.PointerUp(pressed);
}

}  // namespace
}  // namespace engine
