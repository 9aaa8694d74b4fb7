// Slider values from real drags through the harness, in every direction, with clamping, whole
// numbers and the pointer callbacks.

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "tests/engine/UiTestSupport.h"

namespace engine {
namespace {

class SliderTest : public test::UiTest {
 protected:
  // A slider whose track is 400 units long (horizontal: x 100..500 at y 200 in pixels;
  // vertical: y 100..500 at x 200), handle 40 long.
  Slider* Make(SliderDirection direction) {
    Slider* s = UiFactory::CreateSlider("Slider", canvas, direction, Sprite());
    const bool horizontal = s->isHorizontal();
    // Place the slider so its handle slide area (inset by 24) spans exactly 100..500.
    if (horizontal) {
      UiFactory::PlaceTopLeft(s->gameObject(), {76, 176}, {448, 48});
    } else {
      UiFactory::PlaceTopLeft(s->gameObject(), {176, 76}, {48, 448});
    }
    s->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    h.ui().UpdateLayout();
    return s;
  }
  std::vector<float> changes;
};

TEST_F(SliderTest, DragSetsTheValueInEveryDirection) {
  struct Case {
    SliderDirection direction;
    Vector2 from, to;  // pixels
    float value;
  };
  const Case cases[] = {
      {SliderDirection::LeftToRight, {100, 200}, {400, 200}, 0.75f},
      {SliderDirection::RightToLeft, {100, 200}, {400, 200}, 0.25f},
      {SliderDirection::BottomToTop, {200, 500}, {200, 200}, 0.75f},  // pixels have y down
      {SliderDirection::TopToBottom, {200, 500}, {200, 200}, 0.25f},
  };
  for (const Case& c : cases) {
    Slider* s = Make(c.direction);
    h.DragBetween(c.from, c.to, 8);
    EXPECT_NEAR(s->value(), c.value, 0.005f) << static_cast<int>(c.direction);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), c.value, 0.005f);
    // The handle sits at the value along the track.
    const Vector2 handle = h.ScreenPointOf(s->handleRect.get());
    if (s->isHorizontal()) {
      EXPECT_NEAR(handle.x, c.to.x, 0.5f);
    } else {
      EXPECT_NEAR(handle.y, c.to.y, 0.5f);
    }
    changes.clear();
    Object::DestroyImmediate(s->gameObject());
  }
}

TEST_F(SliderTest, DraggingPastTheEndsClampsAndWholeNumbersRound) {
  Slider* s = Make(SliderDirection::LeftToRight);
  s->SetMaxValue(10);
  h.DragBetween({300, 200}, {900, 200}, 5);
  EXPECT_EQ(s->value(), 10);
  h.DragBetween({300, 200}, {-200, 250}, 5);
  EXPECT_EQ(s->value(), 0);
  s->SetWholeNumbers(true);
  h.TapAt({100 + 400 * 0.33f, 200});
  EXPECT_EQ(s->value(), 3);
  s->SetValue(42);
  EXPECT_EQ(s->value(), 10);
  s->SetValue(-1);
  EXPECT_EQ(s->value(), 0);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
  Slider* s = Make(SliderDirection::LeftToRight);
  s->SetValue(0.5f);
  changes.clear();
  // Pressed 10 pixels right of the handle's centre (300): the value stays until the pointer moves.
  h.PointerDown({310, 200});
  EXPECT_EQ(s->value(), 0.5f);
  EXPECT_TRUE(changes.empty());
  h.PointerMove({350, 200});
  h.Step();
  h.PointerUp({350, 200});
  EXPECT_NEAR(s->value(), 0.6f, 0.001f);
}

TEST_F(SliderTest, PointerDownAndUpCallbacksAndSettingWithoutNotify) {
  Slider* s = Make(SliderDirection::LeftToRight);
  std::vector<std::string> calls;
  s->onPointerDown.AddListener([&] { calls.push_back("down " + std::to_string(s->value())); });
  s->onPointerUp.AddListener([&] { calls.push_back("up " + std::to_string(s->value())); });
  h.DragBetween({100, 200}, {200, 200}, 2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "down 0.000000");
  EXPECT_EQ(calls[1], "up 0.250000");
  changes.clear();
  s->SetValueWithoutNotify(0.9f);
  EXPECT_EQ(s->value(), 0.9f);
  EXPECT_TRUE(changes.empty());
  // Not interactable: no callbacks, no change.
  s->SetInteractable(false);
  h.DragBetween({100, 200}, {300, 200}, 2);
  EXPECT_EQ(s->value(), 0.9f);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace engine
