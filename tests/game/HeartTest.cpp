// The heart mascot: faces and their time-outs, the setState records, taps with the speech
// bubble, replay, and the parts that move (the pulse and the turning parts).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/MascotHooks.h"
#include "game/widgets/Heart.h"
#include "game/widgets/HeartPartRot.h"
#include "game/widgets/Pacemaker.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/MascotTestSupport.h"

namespace plateful::testing {
namespace {

using State = Heart::State;

// Common ground for the tests: one screen and one mascot, stepped by a single frame before any
// test body runs. That frame has already set Neutral for the second time, so the expected logs
// below that start from the beginning open with two Neutral records.
class HeartTest : public MascotScene {
 protected:
  HeartTest() {
    screen = AddScreen();
    AddMascot();
    harness.Step();
  }
  // The names of the face pictures that are on.
  std::vector<std::string> FacesShown() {
    std::vector<std::string> shown;
    for (const char* name : {"Neutral", "Happy", "Sad"}) {
      engine::GameObject* face = heartObject->Find(std::string("Body/") + name);
      EXPECT_NE(face, nullptr) << name;
      if (face && face->activeSelf()) shown.push_back(name);
    }
    return shown;
  }
  // Reads the faces back from the log in the order they were set. Every record must carry the
  // event name setState, so one of the same type under another name fails here.
  std::vector<State> LoggedStates() {
    std::vector<State> states;
    for (const Heart::LogEvent& e : LoggedRecords<Heart::LogEvent>()) {
      EXPECT_EQ(e.eventName, "setState");
      states.push_back(e.state);
    }
    return states;
  }
  // Must return void, because a fatal assertion leaves its function with a plain return. A failure
  // therefore ends this helper, not the test that called it.
  void OpenBubble(const char* text) {
    SpeechBubble::SetText(text, -1);
    harness.Step(20);
    ASSERT_TRUE(SpeechBubble::isFullyShown());
  }
  GreetingTestScreen* screen;
};

TEST_F(HeartTest, StartsNeutralAndItsFirstFrameSetsNeutralOnceMore) {
  EXPECT_EQ(FacesShown(), std::vector<std::string>{"Neutral"});
  EXPECT_EQ(Heart::instance()->state, State::Neutral);
  harness.Step(10);
  EXPECT_EQ(LoggedStates(), (std::vector<State>{State::Neutral, State::Neutral}));
}

TEST_F(HeartTest, ATimedFaceReturnsToNeutralAndBothChangesAreLogged) {
  Heart::SetState(State::Happy, 3);
  EXPECT_EQ(FacesShown(), std::vector<std::string>{"Happy"});
  // The face is due to end at 3 s: it must still be there at 2.9 s and be gone at 3.1 s.
  StepSeconds(2.9f);
  EXPECT_EQ(Heart::instance()->state, State::Happy);
  StepSeconds(0.2f);
  EXPECT_EQ(FacesShown(), std::vector<std::string>{"Neutral"});
  EXPECT_EQ(Heart::instance()->timeoutState, Heart::kNever);
  // Waits the length of the time-out again. A time-out that fired twice would add a fifth record.
  StepSeconds(3);
  EXPECT_EQ(LoggedStates(), (std::vector<State>{State::Neutral, State::Neutral, State::Happy, State::Neutral}));
}

TEST_F(HeartTest, AFaceWithoutDurationCancelsThePendingReturn) {
  Heart::SetState(State::Sad, 2);
  StepSeconds(1);
  Heart::SetState(State::Happy, -1);
  // Sad was due to end 2 s after it was set and was replaced after 1 s. By now 6 s have passed, so
  // a return left pending would have switched the face off and logged a closing Neutral.
  StepSeconds(5);
  EXPECT_EQ(FacesShown(), std::vector<std::string>{"Happy"});
  EXPECT_EQ(LoggedStates(), (std::vector<State>{State::Neutral, State::Neutral, State::Sad, State::Happy}));
}

TEST_F(HeartTest, ATapClosesAnOpenBubbleAndOtherwiseShowsTheScreensLastTextAgain) {
  screen->lastSpeechBubbleText = "Sortera maten!";
  OpenBubble("Något annat");
  ASSERT_TRUE(harness.Tap("Heart"));
  harness.Step(20);
  EXPECT_FALSE(SpeechBubble::isFullyShown());
  // Not fully shown would also hold for a bubble half way through closing; the finished transition
  // rules that out.
  EXPECT_EQ(SpeechBubble::instance()->curTransition, SpeechBubble::Transition::Done);

  // The bubble is closed now, so the same tap takes the other branch. The text must come from the
  // screen, not from the bubble's previous text.
  ASSERT_TRUE(harness.Tap("Heart"));
  harness.Step(20);
  EXPECT_TRUE(SpeechBubble::isFullyShown());
  EXPECT_EQ(SpeechBubble::instance()->currentText(), "Sortera maten!");
  EXPECT_EQ(SpeechBubble::instance()->timeout, SpeechBubble::kNever);

  // While the bubble is still opening the tap asks for the text again instead of closing.
  SpeechBubble::Hide();
  harness.Step(20);
  ASSERT_TRUE(harness.Tap("Heart"));
  harness.Step(3);
  ASSERT_TRUE(harness.Tap("Heart"));
  // Long enough for either outcome to finish: had the second tap closed the bubble, it would be
  // gone by now.
  harness.Step(30);
  EXPECT_TRUE(SpeechBubble::isFullyShown());
}

TEST_F(HeartTest, EveryTapCountsAsAnHInTheTestMenusUnlockSequence) {
  std::string sequence;
  // The hook holds a reference to the local string, so it must be removed before the string goes
  // out of scope.
  MascotHooks::overrides().addToUnlockSequence = [&](char c) { sequence += c; };
  ASSERT_TRUE(harness.Tap("Heart"));
  harness.Step(20);
  ASSERT_TRUE(harness.Tap("Heart"));  // once more, now that the bubble is open
  MascotHooks::overrides() = {};
  EXPECT_EQ(sequence, "hh");
}

TEST_F(HeartTest, TheTouchAreaReachesPastTheOutline) {
  const engine::Rect area = heartObject->transform().rect();
  EXPECT_GE(area.width, 120);
  EXPECT_GE(area.height, 120);
  screen->lastSpeechBubbleText = "Hej";
  // Near the lower-left corner of the touch area, outside the heart's drawn shape.
  const engine::Vector2 centre = harness.ScreenPointOf(heartObject);
  // Six units inside the corner, with screen y growing downwards: for an area 120 by 120 the tap
  // lands 54 left of the centre and 54 below it. The bubble opening is the proof that the tap was
  // taken.
  harness.TapAt({centre.x - area.width / 2 + 6, centre.y + area.height / 2 - 6});
  harness.Step(20);
  EXPECT_TRUE(SpeechBubble::isFullyShown());
}

TEST_F(HeartTest, ReplayedRecordsSetTheFaceAndOthersAreLeftForTheNextHandler) {
  Heart* heart = Heart::instance();
  // Leaves a time-out pending, which the replayed face must cancel; the 6 s step below goes past
  // its 5 s.
  Heart::SetState(State::Happy, 5);
  EXPECT_TRUE(heart->HandlePlaybackEvent(Heart::LogEvent(State::Sad)));
  EXPECT_EQ(FacesShown(), std::vector<std::string>{"Sad"});
  StepSeconds(6);
  EXPECT_EQ(heart->state, State::Sad) << "a replayed face has no time-out";

  EXPECT_FALSE(heart->HandlePlaybackEvent(SpeechBubble::LogEvent("Hej", engine::Vector3(1, 1, 1))));
  EXPECT_EQ(heart->state, State::Sad);

  Heart::LogEvent unknown(State::Sad);
  // A value outside the known faces still counts as handled, but shows Neutral and logs an error.
  unknown.state = static_cast<State>(7);
  EXPECT_TRUE(heart->HandlePlaybackEvent(unknown));
  EXPECT_EQ(FacesShown(), std::vector<std::string>{"Neutral"});
  EXPECT_TRUE(harness.LogContains(engine::LogLevel::Error, "unknown state 7"));
}

TEST_F(HeartTest, ThePulseShrinksSwellsSettlesAndRests) {
  engine::GameObject* body = heartObject->Find("Body");
  ASSERT_NE(body->GetComponent<Pacemaker>(), nullptr);
  float lowest = 1, highest = 1;
  int framesAtRest = 0;
  for (int i = 0; i < 60; ++i) {  // one second: a little more than one beat
    harness.Step();
    const float s = body->transform().localScale().x;
    EXPECT_EQ(body->transform().localScale(), engine::Vector3(s, s, s));
    lowest = std::min(lowest, s), highest = std::max(highest, s);
    // Adds 1 for a frame whose scale is exactly 1, so frames that merely pass near 1 during the
    // beat are not counted as rest.
    framesAtRest += s == 1.0f;
  }
  EXPECT_FLOAT_EQ(lowest, 0.95f);
  EXPECT_FLOAT_EQ(highest, 1.1f);
  // At 60 frames a second 0.17 s is about 10 frames; asking for 8 leaves room for where the beat
  // falls between frames.
  EXPECT_GE(framesAtRest, 8) << "about 0.17 s of rest at scale 1";
}

TEST_F(HeartTest, ATurningPartSwingsForEverOrStopsAtItsLastTarget) {
  struct Case {
    bool oscillate;
    float angleAfterTheSwingBack;  // minAng -30 at 0, maxAng 60 at 1, two values a second
    int32_t targetAfter;
  };
  // The angle runs linearly over 90 degrees: value 0 gives -30, value 1 gives 60. At two values a
  // second one swing takes 30 frames. After the second swing the oscillating part is back at -30
  // and heads for 1 again, while the other has stayed at 60 with no target, shown as -1.
  for (const Case c : {Case{true, -30, 1}, Case{false, 60, -1}}) {
    engine::GameObject* arm = engine::UiFactory::CreateObject("Arm", heartObject);
    auto* part = arm->AddComponent<HeartPartRot>()->Setup(-30, 60, 2);
    part->SetVal(0);
    part->Begin({0, 1}, c.oscillate);
    // The first frame finds the first target reached; 0.5 s later the part is at 1.
    harness.Step(31);
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 60) << c.oscillate;
    harness.Step(30);  // back at 0 when swinging
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), c.angleAfterTheSwingBack) << c.oscillate;
    EXPECT_EQ(part->curTarget, c.targetAfter) << c.oscillate;
    engine::Object::DestroyImmediate(arm);
  }
  // No Setup call here, so the expected 45 rests on the part's default angles as well as on the
  // inversion.
  engine::GameObject* brow = engine::UiFactory::CreateObject("Brow", heartObject);
  auto* inverted = brow->AddComponent<HeartPartRot>();
  inverted->invertAng = true;
  inverted->SetVal(0.25f);
  EXPECT_FLOAT_EQ(brow->transform().localRotation(), 45);
}

}  // namespace
}  // namespace plateful::testing
