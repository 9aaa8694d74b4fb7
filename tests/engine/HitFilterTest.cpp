// What decides a hit besides the rectangle: canvas layers and their sorting, the sprite's alpha
// threshold, and pointer-hit filters on the graphic's object.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiHitTest.h"
#include "tests/engine/UiTestSupport.h"

namespace engine {
namespace {

// Accepts only the left half of the window.
class LeftHalfOnly : public Component, public IRaycastFilter {
  PLATEFUL_COMPONENT(LeftHalfOnly, Component)
  bool IsRaycastLocationValid(Vector2 screenPoint) override { return screenPoint.x < 960; }
};

using HitFilterTest = test::UiTest;

// The point (50, 50) lies inside both boxes, so which one is hit depends on layer order alone. The
// test changes that order three times and raycasts the same point after each change.
TEST_F(HitFilterTest, LayersAreHitInReverseOfTheirSortingOrder) {
  Image* base = Box("Base", nullptr, {0, 0}, {500, 500});
  GameObject* topBar = UiFactory::CreateObject("TopBar", canvas);
  UiFactory::Stretch(topBar);
  auto* layer = topBar->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = 10;
  Image* bar = Box("Bar", topBar, {0, 0}, {100, 100});
  topBar->SetAsFirstSibling();  // first in the tree, yet drawn and hit above
  // Rectangles are worked out here, before the first raycast. Changing sortingOrder below moves no
  // rectangle, so that raycast follows without another layout pass.
  h.ui().UpdateLayout();
  EXPECT_EQ(UiHitTest::Raycast(h.scene(), {50, 50}).object, bar->gameObject());
  // At -1 the layer falls below the canvas that holds it, and the larger box behind now takes the
  // hit.
  layer->sortingOrder = -1;
  EXPECT_EQ(UiHitTest::Raycast(h.scene(), {50, 50}).object, base->gameObject());

  // A second root canvas with a higher order lies above the first.
  GameObject* overlay = UiFactory::CreateCanvas("Overlay");
  overlay->GetComponent<Canvas>()->sortingOrder = 5;
  Image* popup = Box("Popup", overlay, {0, 0}, {300, 300});
  // As first sibling the overlay would lose by tree order, so the popup can win only through its
  // sortingOrder of 5.
  overlay->SetSiblingIndex(0);
  h.ui().UpdateLayout();
  EXPECT_EQ(UiHitTest::Raycast(h.scene(), {50, 50}).object, popup->gameObject());
}

TEST_F(HitFilterTest, AlphaThresholdAndFiltersNarrowTheHit) {
  auto texture = std::make_shared<Texture>(2, 1);
  // Two pixels stretched over a picture 200 wide give 100 units each: x from 100 to 200 is opaque,
  // 200 to 300 clear. Hence 150 probes the opaque half and 250 the clear one.
  texture->SetPixel(0, 0, {255, 255, 255, 255});  // left opaque, right clear
  Image* back = Box("Back", nullptr, {0, 0}, kReferenceResolution);
  Image* picture = Box("Picture", nullptr, {100, 100}, {200, 100});
  picture->sprite = Sprite(texture);
  h.ui().UpdateLayout();
  EXPECT_EQ(UiHitTest::Raycast(h.scene(), {250, 150}).object, picture->gameObject()) << "whole rectangle";
  picture->alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_EQ(UiHitTest::Raycast(h.scene(), {150, 150}).object, picture->gameObject());
  EXPECT_EQ(UiHitTest::Raycast(h.scene(), {250, 150}).object, back->gameObject()) << "clear part passes through";

  // Both points below lie outside the picture, so only the back can answer. The filter takes x =
  // 500 and refuses 1500, and with nothing further behind the result converts to false.
  back->gameObject()->AddComponent<LeftHalfOnly>();
  EXPECT_EQ(UiHitTest::Raycast(h.scene(), {500, 500}).object, back->gameObject());
  EXPECT_FALSE(UiHitTest::Raycast(h.scene(), {1500, 500}));
}

TEST(HarnessTest, OwnsATemporaryDataFolderFakeClocksAndTheLog) {
  std::filesystem::path folder;
  {
    // The inner scope ends the harness's life, so its destructor has run before the folder is
    // looked for again.
    Harness h;
    folder = h.dataFolder();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    const int64_t start = Clock::Get().WallMillis();
    h.Step(60);
    // Sixty steps make exactly 1000 ms. A clock that cut each step down to 16 whole milliseconds
    // would show 960.
    EXPECT_EQ(Clock::Get().WallMillis() - start, 1000);
    EXPECT_NEAR(h.scene().time(), 1.0, 1e-4);
    EXPECT_EQ(h.scene().frameCount(), 60);
    Debug::Log("hello from a test");
    EXPECT_TRUE(h.LogContains(LogLevel::Message, "hello from a test"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << "removed at the end";
  HarnessOptions keep;
  keep.keepDataFolder = true;
  {
    Harness h(keep);
    folder = h.dataFolder();
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "kept when asked";
  // A kept folder outlives its harness, so the test has to delete it itself.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
