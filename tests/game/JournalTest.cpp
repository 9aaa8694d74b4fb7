// The journal: its chapters and the one chosen above a mini-game, the reading tasks and their
// count, the scroll buttons and fades switched and logged by the frame step, a replay of those
// records reproducing the widgets without logging, the close; the "scroll" records under a
// decimal-comma locale; and a screenshot in the build folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SpeechText.h"
#include "engine/io/WriterThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Settings.h"
#include "game/core/Utils.h"
#include "game/food/FoodGroupCue.h"
#include "game/localization/Language.h"
#include "game/state/JournalStats.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/CommaLocale.h"
#include "tests/game/ScreenTestSupport.h"
#include "tests/game/SpeechTestSupport.h"

namespace plateful::testing {
namespace {

// Gives null when the screen on top is not a journal, so callers assert the result before using
// it. The tap is checked with a non-fatal assertion, since a fatal one cannot be used in a
// function that returns a value.
Journal* OpenJournal(GameHarness& g) {
  EXPECT_TRUE(g.h().Tap("ButtonJournal"));
  g.h().Step(2);
  return dynamic_cast<Journal*>(g.top());
}

// The (event, data) pairs of the journal's screen events, in order, read from its log.
std::vector<std::pair<std::string, std::string>> Events(GameHarness& g, std::size_t atLeast) {
  std::vector<std::pair<std::string, std::string>> events;
  for (const std::string& line : g.LogLines("Journal", atLeast)) {
    // <type tag>{json}, with the masked time and frame ("#") made numbers again.
    const std::size_t brace = line.find('{');
    if (brace == std::string::npos) continue;
    std::string json = line.substr(brace);
    // For example {"frame":#} becomes {"frame":0}. Each pass removes one mark and adds none, so
    // the loop ends.
    for (std::size_t at; (at = json.find(":#")) != std::string::npos;) json.replace(at, 2, ":0");
    // With exceptions turned off, malformed JSON gives a discarded value. That is not an object,
    // so the next line skips it instead of ending the test.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("eventName")) continue;
    events.emplace_back(j["eventName"].get<std::string>(), j.value("data", std::string()));
  }
  return events;
}

TEST(JournalTest, ChaptersInGameOrderWithoutNameTheFood) {
  GameHarness g;
  Journal* journal = OpenJournal(g);
  ASSERT_NE(journal, nullptr);
  const Language& t = GameControl::language();
  // The journal's own introduction comes first, then one chapter for each mini-game in game order.
  std::vector<std::string> expected = {t.GetScreenTexts("Journal").journalChapterName};
  for (const std::string& type : GameControl::orderedMiniGameTypeNames()) {
    if (type != "NameTheFood") expected.push_back(t.GetScreenTexts(type).journalChapterName);
  }
  std::vector<std::string> names;
  for (JournalItem* item : journal->items()) {
    // The object's name is the chapter title, and the tests below rely on that when they tap a
    // chapter by its title.
    names.push_back(item->gameObject()->name());
    ASSERT_NE(item->caption(), nullptr);
    EXPECT_EQ(item->caption()->text(), item->gameObject()->name());
  }
  EXPECT_EQ(names, expected);
  ASSERT_EQ(journal->items().size(), expected.size());
  // The introduction belongs to no mini-game, so its type name is empty rather than a blank
  // string.
  EXPECT_FALSE(journal->items()[0]->relatedMiniGameTypeName.has_value());
  EXPECT_EQ(journal->items()[1]->relatedMiniGameTypeName, "FoodSorter");
  EXPECT_EQ(journal->items()[1]->textStr, t.GetScreenTexts("FoodSorter").journalChapterText);
  EXPECT_EQ(Utils::GetChildComponentByName<engine::Text>(journal, "HeaderCaption")->text(),
            t.GetScreenTexts("Journal").prettyName);
  EXPECT_TRUE(g.h().Find("ButtonJournalClose")) << "the top bar shows the close button";
}

TEST(JournalTest, ASpeakerButtonOpensItsChapterAndReadsItTitleFirstAndIsHiddenWithTheVoiceOff) {
  GameHarness g;
  Journal* journal = OpenJournal(g);
  ASSERT_NE(journal, nullptr);
  JournalItem* chapter = journal->items().at(2);
  const std::string title = chapter->gameObject()->name();
  // A precondition: were this chapter already the current one, the check after the tap would prove
  // nothing.
  ASSERT_NE(journal->currentItem(), chapter);
  // The title in the path picks this chapter's speaker, as the other chapters have a button of the
  // same name.
  ASSERT_TRUE(g.h().Tap(title + "/ButtonSpeak"));
  EXPECT_EQ(journal->currentItem(), chapter) << "the chapter read is the one shown";
  StepUntilQuiet(g.h());
  const std::vector<std::string> voiced = g.h().audio().PlayedClips("PlayerVoice");
  ASSERT_GE(voiced.size(), 2u);
  EXPECT_EQ(voiced[0], "speech-" + AudioControl::currentVoice() + ": " + title + ".");
  // One clip for the title and one for each sentence: a text of three sentences gives four clips.
  EXPECT_EQ(voiced.size(), 1 + engine::SpeechText::Sentences(chapter->textStr).size()) << "every sentence";

  Settings::SaveVoice(false);
  // The audio side must take up the saved setting before the journal is opened again, since the
  // check is made on a newly built journal.
  AudioControl::OnPrefsUpdate();
  journal->Close();
  g.h().Step(2);
  journal = OpenJournal(g);
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(g.h().Find(title + "/ButtonSpeak"), nullptr) << "no speaker that says nothing";
  // The setting was saved, so it is put back, and the writer thread is waited for while the
  // harness still exists.
  Settings::SaveVoice(true);
  engine::WriterThread::Instance().WaitUntilDone();
}

TEST(JournalTest, AboveAMiniGameItsChapterIsChosenAndCounted) {
  struct Case {
    bool aboveFoodSorter;
    const char* chapterOf;
    // The count expected after the first opening. Choosing the chapter again doubles it: 1 becomes
    // 2, and 0 stays 0, because above the menu the introduction is read instead.
    int foodSorterReadings;
  } cases[] = {{false, "Journal", 0}, {true, "FoodSorter", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapterOf);
    GameHarness g;
    ASSERT_TRUE(g.h().Tap("ButtonStart"));
    g.h().Step();
    if (c.aboveFoodSorter) {
      // Creates the mini-game directly, so the journal opens above it and not above the menu.
      ScreenPrefabManager::CreateInstance("FoodSorter");
      g.h().Step();
    }
    Journal* journal = OpenJournal(g);
    ASSERT_NE(journal, nullptr);
    const std::string chapter = GameControl::language().GetScreenTexts(c.chapterOf).journalChapterName;
    ASSERT_NE(journal->currentItem(), nullptr);
    EXPECT_EQ(journal->currentItem()->gameObject()->name(), chapter);
    // The chapter keeps its raw text; what is displayed is that text with the group names
    // coloured.
    EXPECT_EQ(journal->text->text(), Journal::ColourGroupNames(journal->currentItem()->textStr));
    EXPECT_EQ(journal->chapterTitle->text(), chapter);
    EXPECT_EQ(JournalStats::GetChapterExposeCnt("FoodSorter"), c.foodSorterReadings);
    // Checks every dot, so a chapter left marked as active after a change would be found too.
    for (JournalItem* item : journal->items()) {
      EXPECT_EQ(item->dot->sprite.texture,
                (item == journal->currentItem() ? journal->imgChapterActive : journal->imgChapterInactive).texture);
    }
    // The same chapter again: the reading ends and a new one starts and counts.
    ASSERT_TRUE(g.h().Tap(chapter));
    g.h().Step();
    EXPECT_EQ(JournalStats::GetChapterExposeCnt("FoodSorter"), c.foodSorterReadings * 2);
    g.h().PressBack();
    // Over a second of frames, so that the journal has gone and its records can be read.
    g.h().Step(70);
    EXPECT_EQ(g.topName(), c.aboveFoodSorter ? "FoodSorter" : "MenuMiniGame");
    EXPECT_TRUE(g.h().Find("ButtonJournal")) << "the top bar's journal button is back";

    std::vector<std::string> sequence;
    for (const auto& [event, data] : Events(g, 8)) {
      if (event == "taskDone") {
        const nlohmann::json task = nlohmann::json::parse(data, nullptr, false);
        // The fallback "?" makes a missing resultData differ from an empty one, so only a task
        // that states an empty result passes as plain. Otherwise the raw data goes into the
        // sequence and shows in the failure.
        const bool plain = task.is_object() && task.value("successful", false) && task.value("resultData", "?").empty();
        sequence.push_back(event + (plain ? " successful, no result" : " " + data));
      } else if (event == "setItem" || event == "close") {
        sequence.push_back(event + " " + data);
      }
    }
    const std::string done = "taskDone successful, no result";
    // Each reading ends before the next thing is recorded: the first before the chapter is set
    // again, the second before the close.
    EXPECT_EQ(sequence, (std::vector<std::string>{"setItem " + chapter, done, "setItem " + chapter, done, "close "}));
  }
}

TEST(JournalTest, TheFrameStepSwitchesAndLogsTheScrollWidgetsAndAReplayRestoresThem) {
  GameHarness g;
  Journal* journal = OpenJournal(g);
  ASSERT_NE(journal, nullptr);
  JournalItem* intro = journal->items()[0];
  JournalItem* other = journal->items()[1];
  // Fixtures: a text far longer than the view and one that fits.
  std::string longText;
  for (int i = 1; i <= 60; ++i) longText += "Line " + std::to_string(i) + "\n";
  // The new texts are shown only when a chapter is chosen, so both are put in place before the
  // taps. The short one goes first, to start with all scroll widgets off.
  intro->textStr = longText;
  other->textStr = "Short.";
  ASSERT_TRUE(g.h().Tap(other->gameObject()->name()));
  g.h().Step(3);
  // Two helpers because the buttons are held as components and the fades as objects. In both, an
  // empty reference counts as off.
  auto on = [](const auto& ref) { return ref.get() && ref->gameObject()->activeSelf(); };
  auto onObject = [](const engine::Ref<engine::GameObject>& ref) { return ref.get() && ref->activeSelf(); };
  EXPECT_FALSE(on(journal->btnUp) || on(journal->btnDn) || onObject(journal->fadeTop) || onObject(journal->fadeBottom))
      << "a text that fits needs no scroll widget";

  ASSERT_TRUE(g.h().Tap(intro->gameObject()->name()));
  g.h().Step(2);
  EXPECT_NEAR(journal->scroll->verticalNormalizedPosition(), 1, 1e-3) << "read from the top";
  EXPECT_TRUE(on(journal->btnDn));
  EXPECT_TRUE(onObject(journal->fadeBottom));
  EXPECT_FALSE(on(journal->btnUp));
  // Down to the end in 20 steps.
  for (int i = 19; i >= 0; --i) {
    journal->scroll->SetNormalizedPosition({0, static_cast<float>(i) / 20});
    g.h().Step();
  }
  EXPECT_TRUE(on(journal->btnUp));
  EXPECT_TRUE(onObject(journal->fadeTop));
  EXPECT_FALSE(on(journal->btnDn));
  EXPECT_FALSE(onObject(journal->fadeBottom));

  g.h().Step(70);  // the log writer flushes
  const auto events = Events(g, 20);
  std::vector<std::string> switches;
  int freeScrolls = 0;  // "scroll" records that follow no switch
  std::size_t lastItem = 0;
  // Finds where the long text was chosen for the last time. Earlier records belong to the opening
  // and to the short text and would blur the expected switches.
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].first == "setItem") lastItem = i;
  }
  for (std::size_t i = lastItem; i < events.size(); ++i) {
    const auto& [event, data] = events[i];
    if (event == "setCompActive" || event == "setCompInactive") {
      switches.push_back(event + " " + data);
      // Guards the look at the following record, which would otherwise read past the end when a
      // switch is the last one.
      ASSERT_LT(i + 1, events.size());
      EXPECT_EQ(events[i + 1].first, "scroll") << "each switch is followed by the position";
    }
    // A position directly after a switch belongs to that switch and is not counted. The test on i
    // keeps the look back within the records of this chapter.
    if (event == "scroll" && !(i > lastItem && events[i - 1].first.starts_with("setComp"))) ++freeScrolls;
  }
  // At the top only the way down; both once moving; at the end only the way up.
  EXPECT_EQ(switches, (std::vector<std::string>{"setCompActive ButtonDown", "setCompActive FadeBottom",
                                                "setCompActive ButtonUp", "setCompActive FadeTop",
                                                "setCompInactive ButtonDown", "setCompInactive FadeBottom"}));
  // Moving by a twentieth a frame from 1 to 0: the first position, then one whenever it moved by
  // more than a tenth (every third frame).
  EXPECT_GE(freeScrolls, 6);
  // Twenty moves with a record at every third give 6 or 7, and the limit leaves some slack.
  // Logging each frame would give about 20 and fail.
  EXPECT_LE(freeScrolls, 9);

  // A fresh journal replays the records: the widgets end as recorded, and nothing is logged.
  journal->Close();
  g.h().Step();
  auto* replay = dynamic_cast<Journal*>(ScreenPrefabManager::CreateInstance("Journal"));
  ASSERT_NE(replay, nullptr);
  replay->PreparePlayback();  // before its first frame, as the log player does
  g.h().Step();
  // The recorded positions mean something only for a text that overhangs the view, so the replay
  // needs the same long text before its setItem record arrives. The last chapter chosen is this
  // one, so the end state rests on it.
  replay->items()[0]->textStr = longText;
  for (const auto& [event, data] : events) {
    // Passes on just the records that choose a chapter or move the scroll widgets; task and close
    // records are left out.
    if (event != "setItem" && event != "setCompActive" && event != "setCompInactive" && event != "scroll") continue;
    ScreenBase::LogEvent record(event, "Journal", data);
    EXPECT_TRUE(replay->HandlePlaybackEvent(record)) << event;
    // A frame after each record gives the frame step the chance to switch or log something by
    // itself, which it must not do during a replay.
    g.h().Step();
  }
  EXPECT_EQ(replay->currentItem(), replay->items()[0]);
  EXPECT_TRUE(on(replay->btnUp));
  EXPECT_TRUE(onObject(replay->fadeTop));
  EXPECT_FALSE(on(replay->btnDn));
  EXPECT_FALSE(onObject(replay->fadeBottom));
  EXPECT_NEAR(replay->scroll->verticalNormalizedPosition(), 0, 1e-3);
  replay->Close();
  g.h().Step(70);
  std::vector<std::string> replayed;
  for (const auto& [event, data] : Events(g, 4)) {
    if (event == "setCompActive" || event == "setCompInactive" || event == "scroll") replayed.push_back(event);
  }
  EXPECT_TRUE(replayed.empty()) << "the replay's frame steps logged " << replayed.size() << " records";
}

TEST(JournalTest, ScrollRecordsKeepTheirPointUnderADecimalCommaLocale) {
  // Declared first, so the locale is in force for the whole test and goes back only after the
  // harness has been destroyed.
  CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale is installed and localedef could not make one";
  struct Case {
    const char* text;
    // Text that is not a number with a decimal point reads as 0. That includes "nan", which as a
    // real NaN would compare unequal even to itself.
    float value;
  } cases[] = {{"0.25", 0.25f}, {"1", 1}, {"0", 0}, {"0,25", 0}, {"abc", 0}, {"", 0}, {"nan", 0}};
  for (const Case& c : cases) EXPECT_EQ(Journal::ParseScrollPos(c.text), c.value) << c.text;
  EXPECT_EQ(Journal::FormatScrollPos(0.25f), "0.25");
  // 0.7 has no exact binary form, so this exact comparison holds only if enough digits are written
  // to restore the same float.
  EXPECT_EQ(Journal::ParseScrollPos(Journal::FormatScrollPos(0.7f)), 0.7f);

  GameHarness g;
  Journal* journal = OpenJournal(g);
  ASSERT_NE(journal, nullptr);
  // Two very long lines overflow the view; without an overhang there would be no position 0.25 to
  // scroll to.
  journal->items()[0]->textStr = std::string(4000, 'x') + "\n" + std::string(4000, 'y');
  ASSERT_TRUE(g.h().Tap(journal->items()[0]->gameObject()->name()));
  g.h().Step(2);
  journal->scroll->SetNormalizedPosition({0, 0.25f});
  g.h().Step();
  journal->Close();
  g.h().Step(70);
  bool found = false;
  for (const auto& [event, data] : Events(g, 6)) {
    if (event != "scroll") continue;
    EXPECT_EQ(data.find(','), std::string::npos) << data;
    // The tolerance allows for rounding between the position set and the one logged. One matching
    // record is enough, as other positions are logged as well.
    found |= std::abs(Journal::ParseScrollPos(data) - 0.25f) < 1e-3f;
  }
  EXPECT_TRUE(found) << "the position 0.25 was logged and reads back";
}

// The food groups chapter in both art sets and languages: build/test/journal_<AltX>_<EN|SV>.png.
// The food groups' bold names take their groups' text colours; other bold words and a name
// without bold stay as written.
TEST(JournalTest, BoldGroupNamesTakeTheirGroupsColours) {
  // The harness comes first because the group names are taken from the game's current language.
  GameHarness g;
  const std::string carbs = GameControl::language().GetFoodGroupName("Carbs");
  const std::string hex = FoodGroupCue::Hex(FoodGroupCue::TextColorOf(FoodGroup::Carbs));
  const struct {
    std::string in, out;
  } cases[] = {
      {"<b>" + carbs + "</b> and <b>" + carbs + "</b>",
       "<color=" + hex + "><b>" + carbs + "</b></color> and <color=" + hex + "><b>" + carbs + "</b></color>"},
      {carbs + " <b>bread</b>", carbs + " <b>bread</b>"},
  };
  // The first case has the name twice, so a replacement that stopped after one match would fail;
  // the second has the name without bold and another word in bold.
  for (const auto& c : cases) EXPECT_EQ(Journal::ColourGroupNames(c.in), c.out);
  // If two groups shared one colour, the checks above would still pass but the colour would tell
  // the reader nothing.
  EXPECT_NE(FoodGroupCue::TextColorOf(FoodGroup::Carbs), FoodGroupCue::TextColorOf(FoodGroup::Protein));
}

TEST(JournalScreenshots, JournalAboveTheMenu) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      // Language and art set are chosen when the scene is built, so each combination needs its own
      // harness.
      GameHarness g(SceneIn(lang, alt));
      ASSERT_TRUE(g.h().Tap("ButtonStart"));
      g.h().Step();
      ASSERT_NE(OpenJournal(g), nullptr);
      ASSERT_TRUE(g.h().Tap(GameControl::language().GetScreenTexts("FoodSorter").journalChapterName));
      g.h().Step(3);
      // Asserts only that the picture could be written. It is compared with nothing, so a change
      // in looks has to be judged by eye.
      ASSERT_TRUE(g.h().Screenshot(engine::test::TestOutputDir() + "/journal_" + std::string(ToName(alt)) + "_" +
                                   std::string(ToName(lang)) + ".png"));
    }
  }
}

}  // namespace
}  // namespace plateful::testing
