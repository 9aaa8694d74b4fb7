// The speech bubble: opening and closing over time, the heartbeat, the "change" records, the
// same text again, time-outs, taps, replay, and the bubble's size after a text change.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/Settings.h"
#include "game/localization/Language.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/MascotTestSupport.h"

namespace plateful::testing {
namespace {

using Change = SpeechBubble::LogEvent;

class SpeechBubbleTest : public MascotScene {
 protected:
  SpeechBubbleTest() {
    Add(AudioControlTemplate::path, nullptr);
    AddScreen();
    AddMascot();
    harness.Step();  // everything starts
    // The screen's start opened the bubble with its greeting: closed again, each test starts
    // from a closed bubble.
    StepUntilDone();
    SpeechBubble::Hide();
    StepUntilDone();
    harness.audio().ClearEvents();
  }
  SpeechBubble* bubble() { return SpeechBubble::instance(); }
  float openness() { return bubbleObject->transform().localScale().x; }
  std::string shownText() { return bubble()->currentText(); }
  int heartbeats() {
    int n = 0;
    for (const std::string& clip : harness.audio().PlayedClips("PlayerExtra")) n += clip == "HeartBeat";
    return n;
  }
  // The "change" records after the fixture's greeting: closed, opened with it, closed.
  std::vector<Change> Changes() {
    std::vector<Change> changes = LoggedRecords<Change>();
    const std::vector<std::string> atStart{"", GreetingTestScreen::greeting(), ""};
    EXPECT_GE(changes.size(), atStart.size());
    if (changes.size() < atStart.size()) return {};
    for (std::size_t i = 0; i < atStart.size(); ++i) EXPECT_EQ(changes[i].text, atStart[i]) << i;
    changes.erase(changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(atStart.size()));
    return changes;
  }
  // Frames until the bubble is at rest again.
  int StepUntilDone(int limit = 120) {
    int frames = 0;
    while (bubble()->curTransition != SpeechBubble::Transition::Done && frames < limit) {
      harness.Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(SpeechBubbleTest, StartsClosedAndOpensWithTheTextInAQuarterSecond) {
  EXPECT_EQ(openness(), 0);
  SpeechBubble::SetText("Hej!", -1);
  EXPECT_EQ(heartbeats(), 1);
  harness.Step();  // the closed bubble finishes closing at once and takes the text
  EXPECT_EQ(shownText(), "Hej!");
  EXPECT_EQ(bubble()->curTransition, SpeechBubble::Transition::Show);
  const int frames = StepUntilDone();
  EXPECT_NEAR(frames, 15, 1) << "0.25 s at 60 frames a second";
  EXPECT_TRUE(SpeechBubble::isFullyShown());

  const std::vector<Change> changes = Changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].eventName, "change");
  EXPECT_EQ(changes[0].text, "");
  EXPECT_EQ(changes[0].localScale, engine::Vector3(0, 1, 1));
  EXPECT_EQ(changes[1].text, "Hej!");
  EXPECT_EQ(changes[1].localScale, engine::Vector3(1, 1, 1));
}

TEST_F(SpeechBubbleTest, ANewTextClosesTheOpenBubbleThenOpensItWithTheTextInHalfASecond) {
  SpeechBubble::SetText("Första", -1);
  StepUntilDone();
  harness.audio().ClearEvents();

  SpeechBubble::SetText("Andra", -1);
  harness.Step(5);
  EXPECT_LT(openness(), 1);
  EXPECT_GT(openness(), 0);
  EXPECT_EQ(shownText(), "Första") << "the old text stays until the bubble is closed";
  const int frames = 5 + StepUntilDone();
  EXPECT_NEAR(frames, 30, 2);
  EXPECT_EQ(shownText(), "Andra");
  EXPECT_EQ(heartbeats(), 1);

  const std::vector<Change> changes = Changes();
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[2].text, "");
  EXPECT_EQ(changes[2].localScale.x, 0);
  EXPECT_EQ(changes[3].text, "Andra");
  EXPECT_EQ(changes[3].localScale.x, 1);
}

TEST_F(SpeechBubbleTest, TheSameTextAgainRenewsOnlyTheTimeOutWhileShownButReopensAClosedBubble) {
  SpeechBubble::SetText("Samma", -1);
  StepUntilDone();
  harness.audio().ClearEvents();

  SpeechBubble::SetText("Samma", -1);
  EXPECT_EQ(bubble()->curTransition, SpeechBubble::Transition::Done);
  harness.Step(30);
  EXPECT_EQ(heartbeats(), 0);
  EXPECT_TRUE(SpeechBubble::isFullyShown());

  SpeechBubble::Hide();
  StepUntilDone();
  EXPECT_EQ(openness(), 0);
  SpeechBubble::SetText("Samma", -1);
  StepUntilDone();
  EXPECT_TRUE(SpeechBubble::isFullyShown());
  EXPECT_EQ(heartbeats(), 1);
  // open, close, (re)open: nothing for the repeat while shown.
  EXPECT_EQ(Changes().size(), 2u + 1u + 2u);
}

TEST_F(SpeechBubbleTest, TheSameTextRightAfterAHideOrAnotherTextStillWins) {
  SpeechBubble::SetText("A", -1);
  StepUntilDone();
  // Both calls come before the bubble has moved: it is still fully shown with "A".
  SpeechBubble::SetText("B", -1);
  SpeechBubble::SetText("A", -1);
  StepUntilDone();
  EXPECT_EQ(shownText(), "A");

  SpeechBubble::Hide();
  SpeechBubble::SetText("A", -1);
  StepUntilDone();
  EXPECT_TRUE(SpeechBubble::isFullyShown()) << "the later call asks for the text to be shown";
}

TEST_F(SpeechBubbleTest, AnEmptyTextClosesAndLogsTheClosingEvenWhenAlreadyClosed) {
  SpeechBubble::SetText("", -1);
  harness.Step();
  EXPECT_EQ(openness(), 0);
  EXPECT_EQ(bubble()->curTransition, SpeechBubble::Transition::Done);
  const std::vector<Change> changes = Changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].text, "");
  EXPECT_EQ(changes[0].localScale.x, 0);
  EXPECT_EQ(heartbeats(), 0);
}

TEST_F(SpeechBubbleTest, ATimedTextClosesByItselfAndALaterUntimedTextCancelsTheTimeOut) {
  SpeechBubble::SetText("Tre sekunder", 3);
  StepSeconds(2.9f);
  EXPECT_TRUE(SpeechBubble::isFullyShown());
  StepSeconds(0.2f);
  EXPECT_EQ(bubble()->curTransition, SpeechBubble::Transition::Hide);
  StepUntilDone();
  EXPECT_EQ(openness(), 0);

  SpeechBubble::SetText("Kort", 1);
  StepSeconds(0.5f);
  SpeechBubble::SetText("Länge", -1);
  EXPECT_EQ(bubble()->timeout, SpeechBubble::kNever);
  StepSeconds(3);
  EXPECT_TRUE(SpeechBubble::isFullyShown());
  EXPECT_EQ(shownText(), "Länge");
}

TEST_F(SpeechBubbleTest, WithTheVoiceOffATapClosesTheBubble) {
  // With the voice on a tap reads the text again instead (ReadAloudTest).
  Settings::SaveVoice(false);
  AudioControl::OnPrefsUpdate();
  SpeechBubble::SetText("Tryck på mig", -1);
  StepUntilDone();
  ASSERT_TRUE(harness.Tap("SpeechBubble"));
  StepUntilDone();
  EXPECT_EQ(openness(), 0);
  EXPECT_EQ(shownText(), "Tryck på mig") << "closing keeps the text for the next opening";
}

TEST_F(SpeechBubbleTest, ASlicedPictureKeepsTheTextInsideItsBorders) {
  // Borders like the bubble art's: the tail takes the lower left.
  auto* image = bubbleObject->GetComponent<engine::Image>();
  image->sprite.border = {110, 80, 80, 120};
  image->type = engine::ImageType::Sliced;
  engine::Text* text = bubbleObject->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(text, nullptr);
  for (const char* line : {"Kort", "En mycket längre mening som behöver brytas på två rader i bubblan, tycker jag"}) {
    SCOPED_TRACE(line);
    bubble()->CommitText(line);
    const engine::Vector2 bounds = text->PreferredLayoutSize(bubble()->maxTextWidth);
    const engine::Vector2 size = bubbleObject->transform().rect().size();
    EXPECT_EQ(size, bounds + engine::Vector2(110 + 80, 120 + 80));
    // The text's rectangle in the bubble's: from the borders' inner edges, centred between them.
    const engine::Vector2 centre = size / 2 + text->gameObject()->transform().anchoredPosition();
    EXPECT_FLOAT_EQ(centre.x - bounds.x / 2, 110);
    EXPECT_FLOAT_EQ(centre.y - bounds.y / 2, 120);
    EXPECT_FLOAT_EQ(size.x - (centre.x + bounds.x / 2), 80);
    EXPECT_FLOAT_EQ(size.y - (centre.y + bounds.y / 2), 80);
  }
}

TEST_F(SpeechBubbleTest, TheBubbleIsTheTextsBoundsPlusPadding) {
  engine::Text* text = bubbleObject->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(text, nullptr);
  for (const char* line : {"Kort", "En mycket längre mening som behöver brytas på två rader i bubblan, tycker jag"}) {
    bubble()->CommitText(line);
    const engine::Vector2 bounds = text->PreferredLayoutSize(bubble()->maxTextWidth);
    EXPECT_GT(bounds.x, 0) << line;
    EXPECT_LE(bounds.x, bubble()->maxTextWidth) << line;
    EXPECT_EQ(text->gameObject()->transform().rect().size(), bounds) << line;
    EXPECT_EQ(bubbleObject->transform().rect().size(), bounds + SpeechBubble::kPadding) << line;
  }
  bubble()->CommitText("Kort");
  const float shortHeight = bubbleObject->transform().rect().height;
  bubble()->CommitText("En mycket längre mening som behöver brytas på två rader i bubblan, tycker jag");
  EXPECT_GT(bubbleObject->transform().rect().height, 1.5f * shortHeight) << "the long text wraps";
}

// The bubble is measured as its text is drawn: bold words, a bold text, and a window of
// another size (glyphs of another pixel size) all fit the box the bubble gives the text.
TEST_F(SpeechBubbleTest, BoldTextAndAResizedWindowFitTheBubbleAsDrawn) {
  engine::Text* text = bubbleObject->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(text, nullptr);
  engine::Canvas* canvas = engine::Canvas::RootCanvasOf(bubbleObject);
  ASSERT_NE(canvas, nullptr);
  auto fitsAsDrawn = [&] {
    const float k = canvas->scaleFactor();
    const engine::Rect box = text->transform().rect();
    return engine::TextLayout::Layout(engine::Resources::Fonts(), text->text(), text->Settings(k),
                                      {box.width * k, box.height * k})
        .fits;
  };
  const std::string line =
      "<b>Kolhydrater</b> ger dig energi att leka och tänka, och <b>vitaminer och fibrer</b> hjälper kroppen";
  bubble()->CommitText(line);
  EXPECT_TRUE(fitsAsDrawn()) << "bold words";
  text->bold = true;
  bubble()->CommitText(line);
  EXPECT_TRUE(fitsAsDrawn()) << "a bold text";
  // Measured for a window of another size, then drawn in the harness's: the frames that follow
  // find the canvas's new scale and measure again.
  for (float width = 800; width <= 2600; width += 37) {
    canvas->ApplyScreenSize({width, width * 9 / 16});
    bubble()->CommitText(line);
    harness.Step(2);
    EXPECT_TRUE(fitsAsDrawn()) << "measured for a window " << width << " wide";
  }
}

TEST_F(SpeechBubbleTest, ReplayedChangesSetTheScaleAndOnlyANonEmptyTextReplacesTheText) {
  SpeechBubble::SetText("Gammal", -1);
  StepUntilDone();

  Change closing("", engine::Vector3(0, 1, 1));
  EXPECT_TRUE(bubble()->HandlePlaybackEvent(closing));
  EXPECT_EQ(openness(), 0);
  EXPECT_EQ(shownText(), "Gammal");

  SpeechBubble::SetText("", -1);  // a closing under way when the next record comes
  Change opening("Ny", engine::Vector3(1, 1, 1));
  EXPECT_TRUE(bubble()->HandlePlaybackEvent(opening));
  harness.Step(30);
  EXPECT_EQ(shownText(), "Ny");
  EXPECT_TRUE(SpeechBubble::isFullyShown()) << "the record's state is not undone by a live animation";

  Change other("Ny", engine::Vector3(0, 1, 1));
  other.eventName = "somethingElse";
  EXPECT_FALSE(bubble()->HandlePlaybackEvent(other));
  EXPECT_FALSE(bubble()->HandlePlaybackEvent(Heart::LogEvent(Heart::State::Sad)));
  EXPECT_TRUE(SpeechBubble::isFullyShown());
}

}  // namespace
}  // namespace plateful::testing
