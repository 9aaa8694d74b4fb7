// Draws the heart in each of its faces beside the bubble with a two-line Swedish text, into
// the build folder (mascot_<Face>.png) for a person to look at, and checks the drawing where
// the heart and the bubble stand.
#include <gtest/gtest.h>

#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/MascotTestSupport.h"

namespace plateful::testing {
namespace {

class MascotScreenshotTest : public MascotScene {
 protected:
  MascotScreenshotTest() {
    AddScreen();
    AddMascot();
    harness.Step();
  }
  // The drawn colour at the centre of `object`, in window pixels.
  engine::Rgba8 PixelAt(const engine::Texture& frame, engine::GameObject* object, engine::Vector2 offset = {}) {
    const engine::Vector2 p = harness.ScreenPointOf(object) + offset;
    return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(MascotScreenshotTest, TheThreeFacesBesideATwoLineSwedishText) {
  SpeechBubble::SetText("Hej! Dra maten till rätt hylla.\n<b>Frukt</b> och grönsaker är bra för dig!", -1);
  harness.Step(40);
  ASSERT_TRUE(SpeechBubble::isFullyShown());
  for (Heart::State face : {Heart::State::Neutral, Heart::State::Happy, Heart::State::Sad}) {
    Heart::SetState(face, -1);
    harness.Step(40);  // the pulse rests at scale 1 between beats
    const std::string file =
        std::string(PLATEFUL_TEST_BINARY_DIR) + "/mascot_" + std::string(Heart::StateName(face)) + ".png";
    ASSERT_TRUE(harness.Screenshot(file)) << file;
    const engine::Texture frame = harness.Capture();
    const engine::Rgba8 heart = PixelAt(frame, heartObject, {-60, -40});  // the left lobe
    EXPECT_GT(heart.r, 180) << "the heart's red body";
    EXPECT_LT(heart.g, 120);
    const engine::Rgba8 bubble = PixelAt(frame, bubbleObject, {bubbleObject->transform().rect().width / 2 - 20, 0});
    EXPECT_GT(bubble.r + bubble.g + bubble.b, 3 * 240) << "the bubble's white, right of the text";
  }
}

}  // namespace
}  // namespace plateful::testing
