// The scroll view's normalised position, coasting with inertia on a fixed step, springing back
// from beyond its ends, and the velocity a button gives it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/UiTestSupport.h"

namespace engine {
namespace {

class ScrollRectTest : public test::UiTest {
 protected:
  ScrollRectTest() {
    // A 400-high viewport (8-unit inset in a 416 box) over 1200 of content: 800 to scroll.
    scroll = UiFactory::CreateScrollView("Scroll", canvas, Sprite());
    UiFactory::PlaceTopLeft(scroll->gameObject(), {0, 0}, {416, 416});
    content = scroll->content.get();
    content->transform().SetSizeDelta({0, 1200});
    h.ui().UpdateLayout();
  }
  float ContentY() const { return content->transform().anchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionIsOneAtTheTopAndZeroAtTheBottom) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentY(), 800, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(ContentY(), 600, 0.01f);
  std::vector<Vector2> reported;
  scroll->onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });
  scroll->SetNormalizedPositionWithoutNotify({0, 0.5f});
  EXPECT_NEAR(ContentY(), 400, 0.01f);
  EXPECT_TRUE(reported.empty());
  scroll->SetNormalizedPosition({0, 1});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0].y, 1, 1e-5f);
}

TEST_F(ScrollRectTest, VelocityCoastsAndDecaysOnTheFrameClock) {
  scroll->SetVerticalNormalizedPosition(0.5f);  // content at 400
  scroll->SetVelocity({0, 500});                // what a "down" button does
  h.Step();
  // One 1/60 s frame: the speed decays by 0.135^(1/60) and then moves the content.
  const float v1 = 500 * std::pow(0.135f, 1.0f / 60);
  EXPECT_NEAR(scroll->velocity().y, v1, 0.01f);
  EXPECT_NEAR(ContentY(), 400 + v1 / 60, 0.01f);
  h.Step(59);
  // After a second the speed is 13.5 % of what it was.
  EXPECT_NEAR(scroll->velocity().y, 500 * 0.135f, 0.5f);
  const float travelled = ContentY() - 400;
  EXPECT_GT(travelled, 200);
  EXPECT_LT(travelled, 250);
  // It stops by itself and stays within the content.
  h.Step(600);
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(ContentY(), 800.01f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackFromBeyondTheEnd) {
  scroll->SetVelocity({0, -3000});  // towards the top, which it is already at
  h.Step(3);
  EXPECT_LT(ContentY(), 0) << "pulled beyond the top";
  h.Step(60);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  // Dragged beyond the end, it resists: the content moves less than the finger.
  h.PointerDown({200, 200});
  h.PointerMove({200, 220});
  h.Step();
  h.PointerMove({200, 400});
  h.Step();
  EXPECT_LT(ContentY(), 0);
  EXPECT_GT(ContentY(), -200);
  h.PointerUp({200, 400});
  h.Step(60);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
  scroll->movementType = MovementType::Clamped;
  scroll->SetVerticalNormalizedPosition(0.1f);
  scroll->SetVelocity({0, 5000});
  h.Step(30);
  EXPECT_NEAR(ContentY(), 800, 0.01f);
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
}

TEST_F(ScrollRectTest, ReleasedDragKeepsItsSpeed) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  h.DragBetween({200, 300}, {200, 180}, 4);  // 120 pixels up in 4 frames: about 1800 units/s
  EXPECT_GT(scroll->velocity().y, 100);
  const float atRelease = ContentY();
  h.Step(10);
  EXPECT_GT(ContentY(), atRelease + 10);
}

}  // namespace
}  // namespace engine
