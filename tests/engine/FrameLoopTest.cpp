// The frame loop's clocks and the calls scheduled on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/FakeClock.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using FrameLoopTest = CoreTest;

// The hook reads the clocks in the middle of a frame. A step of 0.25 is exact in binary, so three
// of them can be compared with 0.75 without tolerance.
TEST_F(FrameLoopTest, FixedStepsAdvanceTheFrameClockExactly) {
  EXPECT_EQ(scene.frameCount(), 0);
  EXPECT_EQ(scene.time(), 0);
  int64_t seenFrame = -1;
  float seenDelta = -1;
  GameObject::Create("Watcher")->AddComponent<Recorder>("w")->onUpdate = [&](Recorder& r) {
    seenFrame = r.scene()->frameCount();
    seenDelta = r.scene()->deltaTime();
  };
  for (int i = 0; i < 3; ++i) scene.Step();
  EXPECT_EQ(seenFrame, 3);  // counted during the frame, from 1
  EXPECT_EQ(seenDelta, 0.25f);
  EXPECT_EQ(scene.time(), 0.75);
}

TEST_F(FrameLoopTest, RealTimeStepsMeasureTheInstalledClock) {
  FakeClock clock(1'000'000, 50.0);
  Clock::Override installed(clock);
  // The first step must already measure 0.5 s, so the starting time has to be taken before the
  // clock advances, not at the first step.
  scene.UseRealTime();
  EXPECT_FALSE(scene.isFixedStep());
  clock.Advance(0.5);
  scene.Step();
  EXPECT_FLOAT_EQ(scene.deltaTime(), 0.5f);
  clock.Advance(0.125);
  scene.Step();
  EXPECT_FLOAT_EQ(scene.deltaTime(), 0.125f);
  EXPECT_DOUBLE_EQ(scene.time(), 0.625);
  EXPECT_EQ(Clock::Get().WallMillis(), 1'000'625);
}

TEST_F(FrameLoopTest, TheWallClockIsInjectableAndTruncatesToWholeMilliseconds) {
  FakeClock clock;
  {
    // The override ends with this block, which brings the real clock back for the last check.
    Clock::Override installed(clock);
    clock.Advance(0.0009);
    EXPECT_EQ(Clock::Get().WallMillis(), 0);
    // The fake clock has to keep the fractions: 0.9 ms and 1.8 ms make 2.7, read as 2. Cutting
    // each advance to whole milliseconds would give 1.
    clock.Advance(0.0018);  // 2.7 ms in all
    EXPECT_EQ(Clock::Get().WallMillis(), 2);
  }
  EXPECT_GT(Clock::Get().WallMillis(), 1'600'000'000'000);  // the real clock is back
}

TEST_F(FrameLoopTest, MisuseOfTheFrameLoopIsRefused) {
  // Zero and NaN are refused and the scene stays in fixed step mode.
  scene.SetFixedDeltaTime(0);
  scene.SetFixedDeltaTime(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(scene.isFixedStep());
  // The nested call is reported and does nothing, so the outer step is the only frame counted.
  GameObject::Create("Nested")->AddComponent<Recorder>("n")->onUpdate = [](Recorder& r) { r.scene()->Step(); };
  scene.Step();
  EXPECT_EQ(scene.frameCount(), 1);
  EXPECT_TRUE(errors.Contains("positive time"));
  EXPECT_TRUE(errors.Contains("inside a frame step"));
}

class InvokeTest : public CoreTest {
 protected:
  InvokeTest() {
    object = GameObject::Create("Screen");
    owner = object->AddComponent<Recorder>("owner");
  }

  // Schedules a call that notes the frame it ran in.
  void Schedule(float delay, std::string label = "call") {
    // The label is copied because the call runs after Schedule has returned; the frame number is
    // read only when it runs.
    owner->Invoke([this, label] { ran.push_back(label + "@" + std::to_string(scene.frameCount())); }, delay);
  }

  GameObject* object;
  Recorder* owner;
  std::vector<std::string> ran;
};

TEST_F(InvokeTest, ACallRunsInTheFirstFrameWhoseTimeReachesItsDueTime) {
  struct Case {
    float delay;
    int frame;  // with 0.25 s frames, scheduled before the first
  };
  // Frame n ends up at n times 0.25 s. A delay of 0.3 is past frame 1 at 0.25 and so waits for
  // frame 2 at 0.5; a delay of 1.0 is met exactly by frame 4.
  for (const Case c : {Case{0, 1}, Case{0.25f, 1}, Case{0.3f, 2}, Case{1.0f, 4}, Case{-1, 1}}) {
    Schedule(c.delay, std::to_string(c.delay));
  }
  for (int i = 0; i < 5; ++i) scene.Step();
  // A negative delay counts as none; calls due at the same time keep their scheduling order.
  EXPECT_THAT(ran, ElementsAre("0.000000@1", "-1.000000@1", "0.250000@1", "0.300000@2", "1.000000@4"));
}

TEST_F(InvokeTest, AFloatDelayDoesNotSlipAFrameAgainstSixtiethsOfASecond) {
  // Six frames of a sixtieth make 0.1 s, so the call belongs to frame 6. The seventh step is there
  // to expose a call that rounding has pushed one frame late.
  scene.SetFixedDeltaTime(1.0f / 60);
  Schedule(0.1f);
  for (int i = 0; i < 7; ++i) scene.Step();
  EXPECT_THAT(ran, ElementsAre("call@6"));
}

TEST_F(InvokeTest, CallsRunAfterUpdateAndBeforeLateUpdateInDueOrder) {
  // One frame first gets the startup steps out of the journal. Time is then 0.25, so the calls
  // below fall due at 0.5 and 0.75, in frames 2 and 3. The later one is scheduled first, to show
  // that due time decides the order.
  scene.Step();
  TakeJournal();
  owner->Invoke([] { Journal().push_back("late call"); }, 0.5f);
  owner->Invoke([] { Journal().push_back("first call"); }, 0.25f);
  owner->Invoke([] { Journal().push_back("second call"); }, 0.25f);
  scene.Step();
  scene.Step();
  EXPECT_THAT(TakeJournal(), ElementsAre("owner.Update", "first call", "second call", "owner.LateUpdate",
                                         "owner.Update", "late call", "owner.LateUpdate"));
}

TEST_F(InvokeTest, CallsDieWithTheirComponent) {
  Schedule(0.5f);
  Recorder* other = object->AddComponent<Recorder>("other");
  other->Invoke([this] { ran.push_back("other"); }, 0.5f);
  Object::Destroy(owner);
  scene.Step();
  // One frame has passed, so the call of the second component, due at 0.5 s, is still waiting. The
  // new object gives a stray call something to run beside during the four steps that go past that
  // time.
  Object::DestroyImmediate(object);  // takes `other` along
  GameObject* next = GameObject::Create("Next");
  next->AddComponent<Recorder>("next");
  for (int i = 0; i < 4; ++i) scene.Step();
  EXPECT_THAT(ran, IsEmpty());
}

TEST_F(InvokeTest, ADueCallWaitsWhileItsComponentIsDisabled) {
  Schedule(0.25f);
  owner->SetEnabled(false);
  // The call is due in this frame but is held, not dropped, through two frames. It then runs in
  // the first frame after its component is enabled.
  scene.Step();
  scene.Step();
  EXPECT_THAT(ran, IsEmpty());
  EXPECT_TRUE(owner->IsInvoking());
  owner->SetEnabled(true);
  scene.Step();
  EXPECT_THAT(ran, ElementsAre("call@3"));
  EXPECT_FALSE(owner->IsInvoking());
}

TEST_F(InvokeTest, CancelInvokeDropsEveryCallIncludingOnesDueInTheSameFrame) {
  // Calls due together run in scheduling order, so this one runs first and removes the next before
  // its turn. The third would not fall due within two frames, so the IsInvoking check is what
  // shows it is gone.
  owner->Invoke([this] { owner->CancelInvoke(); }, 0);
  Schedule(0);
  Schedule(1);
  scene.Step();
  scene.Step();
  EXPECT_THAT(ran, IsEmpty());
  EXPECT_FALSE(owner->IsInvoking());
}

TEST_F(InvokeTest, ACallScheduledByACallRunsInTheNextFrameAtTheEarliest) {
  // The chained call has no delay and is due at once, yet it waits a frame. Without that rule, a
  // call that schedules itself again would never let the frame end.
  owner->Invoke([this] { Schedule(0, "chained"); }, 0);
  scene.Step();
  EXPECT_THAT(ran, IsEmpty());
  scene.Step();
  EXPECT_THAT(ran, ElementsAre("chained@2"));
}

TEST_F(InvokeTest, BadCallsAreReportedAndHandledSafely) {
  owner->Invoke(nullptr, 1);
  // A NaN delay is reported but the call is kept and runs as if it had no delay. The missing call
  // above and the one on a detached object below are reported and never run.
  owner->Invoke([this] { ran.push_back("nan"); }, std::numeric_limits<float>::quiet_NaN());
  auto templ = GameObject::CreateDetached("Template");
  templ->AddComponent<Recorder>("t")->Invoke([this] { ran.push_back("detached"); }, 0);
  scene.Step();
  EXPECT_THAT(ran, ElementsAre("nan"));
  EXPECT_TRUE(errors.Contains("passed no call"));
  EXPECT_TRUE(errors.Contains("not a finite number"));
  EXPECT_TRUE(errors.Contains("not in a scene"));
}

}  // namespace
}  // namespace engine::test
