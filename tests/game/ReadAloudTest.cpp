// Reading aloud on the recording backend with the real synthesizer: the bubble's text once per
// opening, a tap that repeats it, the voice switch, and "speak" records logged and replayed.
#include <gtest/gtest.h>

#include "engine/audio/SpeechText.h"
#include "engine/io/WriterThread.h"
#include "game/core/Settings.h"
#include "game/log/LogReplay.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/MascotTestSupport.h"
#include "tests/game/SpeechTestSupport.h"

namespace plateful::testing {
namespace {

using Spoken = AudioControl::LogEvent;

// Voiced() lists the clips played on "PlayerVoice" since the last ClearEvents, each as "speech-",
// the voice, a colon and one sentence, so a test clears before the part it wants to count.
class ReadAloudTest : public MascotScene {
 protected:
  ReadAloudTest() {
    Add(AudioControlTemplate::path, nullptr);
    AddScreen();
    AddMascot();
    harness.Step();
    // The greeting is read as the bubble opens: waited for, so each test starts quiet.
    StepUntilQuiet();
    // This empties only the recorded sounds. The greeting's "speak" record stays in the log, so
    // tests that read the log must allow for it.
    harness.audio().ClearEvents();
  }
  std::vector<std::string> Voiced() { return harness.audio().PlayedClips("PlayerVoice"); }
  // The member hides the free function of the same name, so the call needs the namespace in front
  // to reach it.
  void StepUntilQuiet() { testing::StepUntilQuiet(harness); }
};

TEST_F(ReadAloudTest, TheBubbleReadsItsTextOncePerOpeningAndATapReadsItAgain) {
  SpeechBubble::SetText("Drag the apple to the plate.", -1);
  StepUntilQuiet();
  StepSeconds(2);  // the bubble stays open: no frame reads it again
  ASSERT_EQ(Voiced().size(), 1u);
  EXPECT_EQ(Voiced()[0], "speech-en: Drag the apple to the plate.");

  ASSERT_TRUE(harness.Tap("SpeechBubble"));
  StepUntilQuiet();
  EXPECT_EQ(Voiced().size(), 2u);
  EXPECT_TRUE(SpeechBubble::isFullyShown()) << "with the voice on a tap reads, it does not close";

  // Read after the last action, because LoggedRecords closes the log.
  const std::vector<Spoken> records = LoggedRecords<Spoken>();
  ASSERT_GE(records.size(), 3u) << "the greeting, the text, the tap";
  // Only the last two records belong to this test, the opening and the tap: with three records,
  // indexes 1 and 2. The size check above also keeps the unsigned subtraction from wrapping.
  for (std::size_t i = records.size() - 2; i < records.size(); ++i) {
    EXPECT_EQ(records[i].text, "Drag the apple to the plate.");
    EXPECT_EQ(records[i].voice, "en");
    EXPECT_EQ(records[i].eventName, Spoken::evtSpeak);
  }
}

TEST_F(ReadAloudTest, ALongTextIsReadSentenceBySentenceAndANewOneCutsItShort) {
  AudioControl::Speak("One apple. Two pears! Three plums?");
  StepUntilQuiet();
  EXPECT_EQ(Voiced(),
            (std::vector<std::string>{"speech-en: One apple.", "speech-en: Two pears!", "speech-en: Three plums?"}));
  harness.audio().ClearEvents();
  AudioControl::Speak("First. Second. Third.");
  // No step runs between the two calls, so the new text replaces the old before even "First." is
  // played.
  AudioControl::Speak("Stop.");
  StepUntilQuiet();
  EXPECT_EQ(Voiced(), std::vector<std::string>{"speech-en: Stop."});
}

TEST_F(ReadAloudTest, WithTheVoiceOffNothingIsReadOrLoggedAndATapCloses) {
  Settings::SaveVoice(false);
  AudioControl::OnPrefsUpdate();
  EXPECT_FALSE(AudioControl::voiceEnabled());
  SpeechBubble::SetText("Nobody hears this.", -1);
  StepUntilQuiet();
  AudioControl::Speak("Nor this.");
  StepUntilQuiet();
  EXPECT_TRUE(Voiced().empty());
  ASSERT_TRUE(harness.Tap("SpeechBubble"));
  StepUntilQuiet();
  EXPECT_FALSE(SpeechBubble::isFullyShown());
  // The greeting was logged while the voice was still on, so the check looks for the text instead
  // of expecting an empty log.
  for (const Spoken& r : LoggedRecords<Spoken>()) EXPECT_NE(r.text, "Nobody hears this.");
  Settings::SaveVoice(true);
  engine::WriterThread::Instance().WaitUntilDone();
}

TEST_F(ReadAloudTest, AReplayedLogReadsItsRecordsAgainInTheirOwnVoice) {
  ASSERT_TRUE(log && log->filename());
  // Copied before LoggedRecords closes the log, since the replay loads the same file by this name.
  const std::string file = *log->filename();
  const std::vector<Spoken> records = LoggedRecords<Spoken>();  // closes the log
  ASSERT_FALSE(records.empty()) << "the greeting was read";
  // Speech is played one clip per sentence, so the replay's first clip is compared with the first
  // sentence, not the whole greeting.
  const std::vector<std::string> sentences = engine::SpeechText::Sentences(records[0].text);
  ASSERT_FALSE(sentences.empty());

  harness.audio().ClearEvents();
  LogReplay replay;
  ASSERT_TRUE(replay.Load(file));
  // Jumping to the end of the log makes its records due at once, without waiting out the recorded
  // time.
  replay.SetTime(replay.durationMillis());
  for (int i = 0; i < 200; ++i) replay.Dispatch();
  StepUntilQuiet();
  ASSERT_FALSE(Voiced().empty());
  EXPECT_EQ(Voiced()[0], "speech-en: " + sentences[0]);

  // The recorded voice is used, whatever the program's language.
  harness.audio().ClearEvents();
  EXPECT_TRUE(AudioControl::instance()->HandlePlaybackEvent(Spoken("Hej på dig!", "sv")));
  StepUntilQuiet();
  EXPECT_EQ(Voiced(), std::vector<std::string>{"speech-sv: Hej på dig!"});
}

}  // namespace
}  // namespace plateful::testing
