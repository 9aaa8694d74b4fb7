// The motion effects' end states after their frames, their callbacks and their removal, and
// the pointer arrow: where it points, its pulse and when it hides.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/widgets/Arrow.h"
#include "game/widgets/ArrowTarget.h"
#include "game/widgets/FxFadeout.h"
#include "game/widgets/FxMoveToPos.h"
#include "game/widgets/FxMoveToTransform.h"
#include "game/widgets/FxScaleCycle.h"
#include "tests/game/MascotTestSupport.h"

namespace plateful::testing {
namespace {

// Steps a harness scene a known number of frames and compares position, scale, alpha and
// visibility with values worked out by hand. The expected numbers rest on 60 frames to the second,
// so 15 frames are a quarter second. Effects are started on one shared item, and a counter raised
// by their callbacks shows that each ending is reported once. An effect counts as finished when
// its component has gone from the object. The arrow tests use a second fixture and the static
// calls that show and hide the arrow.
class EffectsTest : public MascotScene {
 protected:
  // The tests' arithmetic starts from this placement: centre x 100 and scale 1.
  EffectsTest() {
    item = engine::UiFactory::CreateObject("Item", canvas);
    engine::UiFactory::Place(item, {0, 0}, {0, 0}, {100, 100}, {80, 80});
    harness.Step();
  }
  // Frames until `go` has no T any more (the effect removed itself), at most `limit`.
  template <class T>
  int FramesUntilRemoved(engine::GameObject* go, int limit = 600) {
    // The limit turns an effect that never ends into a failed expectation instead of a hang. The
    // component is looked for before each step, so an effect already gone gives 0.
    int frames = 0;
    while (go->GetComponent<T>() && frames < limit) {
      harness.Step();
      ++frames;
    }
    return frames;
  }
  engine::GameObject* item;
  // Raised by the callbacks; a test that starts several effects must set it back to 0 between
  // them.
  int calls = 0;
};

TEST_F(EffectsTest, AFadeEndsAfterOneSecondAndLeavesTheAlphaAsItWas) {
  FxFadeout::Begin(item, [this] {
    // The callback has to run while the item is still faded out; the alpha is 1 again only
    // afterwards, as the last expectation shows.
    ++calls;
    EXPECT_LE(item->GetComponent<engine::CanvasGroup>()->alpha, 0);
  });
  harness.Step(30);
  EXPECT_NEAR(item->GetComponent<engine::CanvasGroup>()->alpha, 0.5f, 0.01f);
  // The 30 frames already stepped are added, so the whole fade is held to 60 frames, give or take
  // one.
  EXPECT_NEAR(30 + FramesUntilRemoved<FxFadeout>(item), 60, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(item->GetComponent<engine::CanvasGroup>()->alpha, 1);
}

TEST_F(EffectsTest, AMoveReachesTheDestinationAtAThousandUnitsASecondAndFollowsIt) {
  engine::GameObject* target = engine::UiFactory::CreateObject("Target", canvas);
  engine::UiFactory::Place(target, {0, 0}, {0, 0}, {600, 100}, {80, 80});
  // Half scale gives the scaling part of the move something to reach; it is set before the move
  // begins.
  target->transform().SetLocalScale({0.5f, 0.5f, 1});
  harness.Step();
  // Begin hands back the running effect, so the option is set after the start but before its first
  // frame.
  FxMoveToTransform::Begin(item, target, [this] { ++calls; })->scaleAsWell = true;
  harness.Step(15);  // a quarter second: half of the 500 units
  // 100 + 1000 × 0.25 = 350; the scale is likewise half way from 1 to 0.5, which is 0.75.
  EXPECT_NEAR(item->transform().position().x, 350, 1);
  EXPECT_NEAR(item->transform().localScale().x, 0.75f, 0.01f);
  target->transform().SetAnchoredPosition({700, 300});  // the destination moves on
  FramesUntilRemoved<FxMoveToTransform>(item);
  EXPECT_EQ(calls, 1);
  // Compared with the target's present position, so a move that kept its first destination of x
  // 600 would fail.
  EXPECT_EQ(item->transform().position().xy(), target->transform().position().xy());
  EXPECT_EQ(item->transform().localScale(), engine::Vector3(0.5f, 0.5f, 1));
}

// The two centres coincide, so the distance is 0; the callback must still come, once.
TEST_F(EffectsTest, AMoveToWhereTheObjectIsEndsInItsFirstFrame) {
  engine::GameObject* here = engine::UiFactory::CreateObject("Here", canvas);
  engine::UiFactory::Place(here, {0, 0}, {0, 0}, {100, 100}, {10, 10});
  FxMoveToTransform::Begin(item, here, [this] { ++calls; });
  EXPECT_EQ(FramesUntilRemoved<FxMoveToTransform>(item), 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(EffectsTest, AMoveWhoseDestinationIsDestroyedEndsWhereTheDestinationWasLast) {
  engine::GameObject* target = engine::UiFactory::CreateObject("Target", canvas);
  engine::UiFactory::Place(target, {0, 0}, {0, 0}, {1100, 100}, {10, 10});
  harness.Step();
  // Copied by value, since the target may not be read once it is destroyed.
  const engine::Vector3 last = target->transform().position();
  FxMoveToTransform::Begin(item, target, [this] { ++calls; });
  // Ten frames cover about 167 of the 1000 units, so the destination disappears in mid-flight.
  harness.Step(10);
  engine::Object::DestroyImmediate(target);
  FramesUntilRemoved<FxMoveToTransform>(item);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(item->transform().position().xy(), last.xy());
}

TEST_F(EffectsTest, AMoveToAPointWorksInWorldAndInParentCoordinates) {
  engine::GameObject* holder = engine::UiFactory::CreateObject("Holder", canvas);
  // The holder stands away from the canvas origin, so (200, 50) names different places in world
  // and in parent coordinates and a mix-up shows.
  engine::UiFactory::Place(holder, {0, 0}, {0, 0}, {500, 500}, {10, 10});
  engine::GameObject* child = engine::UiFactory::CreateObject("Child", holder);
  harness.Step();
  for (const bool local : {false, true}) {
    calls = 0;
    FxMoveToPos::Begin(child, {200, 50}, local, [this] { ++calls; });
    const int frames = FramesUntilRemoved<FxMoveToPos>(child);
    EXPECT_EQ(calls, 1) << local;
    // More than one frame shows that the child travelled and did not jump.
    EXPECT_GT(frames, 1) << local;
    const engine::Vector3 reached = local ? child->transform().localPosition() : child->transform().position();
    EXPECT_EQ(reached, engine::Vector3(200, 50, 0)) << local;
  }
}

TEST_F(EffectsTest, AScaleCyclePeaksAtTwiceTheScaleAtAQuarterSecondAndEndsAtTheFinalScale) {
  FxScaleCycle::Begin(item, 1.5f, [this] { ++calls; });
  harness.Step(15);
  EXPECT_NEAR(item->transform().localScale().x, 2.0f, 0.01f);
  harness.Step(10);
  // Frame 25 lies between the peak at 15 and the end near 31, so the scale must be between 2 and
  // 1.5.
  const float shrinking = item->transform().localScale().x;
  EXPECT_LT(shrinking, 2.0f);
  EXPECT_GT(shrinking, 1.5f);
  EXPECT_NEAR(25 + FramesUntilRemoved<FxScaleCycle>(item), 31, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(item->transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
}

class ArrowTest : public MascotScene {
 protected:
  // Adds an arrow from its template and a target at (900, 400) for it to point at.
  ArrowTest() {
    arrow = Add(ArrowTemplate::path, canvas);
    target = engine::UiFactory::CreateObject("Shelf", canvas);
    engine::UiFactory::Place(target, {0, 0}, {0, 0}, {900, 400}, {200, 100});
    harness.Step();
  }
  float scale() { return arrow->transform().localScale().x; }
  engine::GameObject* arrow;
  engine::GameObject* target;
};

TEST_F(ArrowTest, HiddenAtFirstThenPointsAtATargetFromItsSide) {
  EXPECT_FALSE(arrow->activeSelf());
  auto* side = target->AddComponent<ArrowTarget>();
  side->ShowArrow(false);
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_EQ(arrow->transform().position(), target->transform().position());
  EXPECT_EQ(arrow->transform().rotation(), 90);

  // The direction is read at each show, so a change takes effect with the next call, without a
  // frame in between.
  side->direction = Arrow::Direction::Down;
  side->ShowArrow(false);
  EXPECT_EQ(arrow->transform().rotation(), 0);
}

TEST_F(ArrowTest, ItPulsesOnceAndStaysOrHidesAndAnotherShowRestartsThePulse) {
  struct Case {
    bool hideWhenDone;
    bool visibleAfter;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    Arrow::Show({300, 300, 0}, Arrow::Direction::Down, c.hideWhenDone);
    // Frame 30 is the peak of the pulse; the 32 frames after it carry it just past its end at
    // about 60.
    harness.Step(30);
    EXPECT_NEAR(scale(), 1.5f, 0.01f) << c.hideWhenDone;
    harness.Step(32);
    EXPECT_EQ(arrow->activeSelf(), c.visibleAfter) << c.hideWhenDone;
    if (c.visibleAfter) {
      EXPECT_NEAR(scale(), 1.0f, 0.02f);
    }
  }
  Arrow::Show({300, 300, 0}, Arrow::Direction::Right, false);
  harness.Step(15);
  // A quarter of the pulse is half of the way up from 1 to 1.5.
  EXPECT_NEAR(scale(), 1.25f, 0.01f) << "from scale 1 again";
  Arrow::Show({300, 300, 0}, Arrow::Direction::Right, false);
  // No frame is stepped here: the show itself must put the scale back to 1.
  EXPECT_EQ(scale(), 1);
}

TEST_F(ArrowTest, AnArrowShownBeforeItsFirstFrameStaysShown) {
  engine::GameObject* second = engine::UiFactory::CreateObject("Bar", nullptr);
  // The fixture's arrow goes first, so that the static Show can only reach the new one, which has
  // not had a frame yet.
  engine::Object::DestroyImmediate(arrow);
  arrow = Add(ArrowTemplate::path, second);
  Arrow::Show({100, 100, 0}, Arrow::Direction::Down, false);
  harness.Step();
  EXPECT_TRUE(arrow->activeSelf());
  Arrow::Hide();
  EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
}  // namespace plateful::testing
