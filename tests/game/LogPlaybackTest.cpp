// The log player screen and its controls in the game's scene: the file lists (menu order, the
// journal last, newest first, labelled in UTC), a load from a list entry with the controls over
// the replayed screen, the speed buttons and the result button, the markers, the back key, a file
// that cannot be replayed, and that a replay changes nothing in the data folder. Also the
// screenshots of the player in both art sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/log/LogFileSelector.h"
#include "game/log/LogPlayback.h"
#include "game/log/LogPlaybackControl.h"
#include "game/minigames/ResultPanel.h"
#include "game/state/ScreenStats.h"
#include "game/widgets/Heart.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/ReplayTestSupport.h"
#include "tests/game/SpeechTestSupport.h"

namespace plateful::testing {
namespace {

// Puts logs into the data folder of a game harness, opens the player on them and drives it by
// taps, the back key and frame steps, then reads the slider, the controls, the topmost screen or
// the files. The logs are written before the player opens, and a list entry is tapped by its file
// name without the extension. kT0 serves as both such a name and the time of a log's first record,
// so the offsets given to StartScreenLog are also positions on the slider, in milliseconds.
constexpr int64_t kT0 = 1'712'325'789'000;  // 2024-04-05 14:03:09 UTC

// A log of the start screen: `events` as (name, ms after the first record), one frame each.
std::string StartScreenLog(const std::vector<std::pair<std::string, int64_t>>& events) {
  std::string text = "logver:2\n";
  // Events with the same offset still get frames of their own: in a log of six events whose last
  // two are both at 8000 ms, those two are frames 5 and 6.
  int32_t frame = 1;
  for (const auto& [name, offset] : events) {
    ScreenBase::LogEvent e(name, "StartScreen", "");
    // Set by hand, so the log does not depend on the clock while the test runs.
    e.time = kT0 + offset;
    e.frameIdx = frame++;
    text += std::string(e.typeTag()) + engine::Json::Write(e) + "\n";
  }
  return text;
}

// The folder decides which list shows the log, whatever screen its records name. The checks are
// EXPECTs because gtest's ASSERT macros need a function that returns void.
std::string WriteLog(const std::string& screen, const std::string& name, const std::string& text) {
  const std::string dir = LogManager::GetLogDir(screen);
  EXPECT_TRUE(engine::Files::CreateFolders(dir));
  const std::string file = dir + name + ".log";
  EXPECT_TRUE(engine::Files::WriteAllText(file, text));
  return file;
}

LogPlayback* OpenPlayer(GameHarness& g) {
  ScreenPrefabManager::CreateInstance("LogPlayback");
  // A created screen gets onto the stack during a frame step, so top() is asked only after these.
  g.h().Step(2);
  // Null when some other screen is on top, so the callers assert on the result before they use it.
  return dynamic_cast<LogPlayback*>(g.top());
}

engine::Slider* SliderOf(LogPlayback* player) { return player->ctrl->slider(); }

// Taps the point where the button stands on the screen instead of calling its handler. A failed
// ASSERT leaves only this helper; the calling test goes on.
void TapButton(GameHarness& g, engine::Button* button) {
  ASSERT_NE(button, nullptr);
  g.h().TapAt(g.h().ScreenPointOf(button->gameObject()));
}

TEST(LogFileSelectorTest, EntriesAreLabelledWithTheUtcTimeTheirNameGives) {
  // The name counts as milliseconds since 1970, with the rest of a second cut off: 1712325790999
  // is 1.999 s after kT0 and shows 14:03:10, not 14:03:11. A name that is not wholly a number
  // counts as 0; reading just the digits of "17123x" would give 00:00:17 instead.
  const std::pair<const char*, const char*> cases[] = {
      {"data/log/NameTheFood/1712325789000.log", "2024-04-05 14:03:09"},
      {"1712325790999.log", "2024-04-05 14:03:10"},
      {"0.log", "1970-01-01 00:00:00"},
      {"notanumber.log", "1970-01-01 00:00:00"},
      {"17123x.log", "1970-01-01 00:00:00"},
      {".log", "1970-01-01 00:00:00"},
  };
  for (const auto& [file, label] : cases) EXPECT_EQ(LogFileSelector::LabelFor(file), label) << file;
}

TEST(LogPlaybackTest, OneFileListPerScreenTypeInMenuOrderNewestFirst) {
  GameHarness g;
  WriteLog("NameTheFood", std::to_string(kT0), StartScreenLog({{"start", 0}}));
  WriteLog("NameTheFood", std::to_string(kT0 + 1000), StartScreenLog({{"start", 0}}));
  // "0" and "notanumber" both stand for time 0, so the Journal list holds two entries with the
  // same label.
  WriteLog("Journal", "0", StartScreenLog({{"start", 0}}));
  WriteLog("Journal", "notanumber", StartScreenLog({{"start", 0}}));
  LogPlayback* player = OpenPlayer(g);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(LogPlayback::running);
  EXPECT_EQ(ScreenStats::Get("LogPlayback").ViewCnt(), 1) << "its opening counts, before the state is read-only";

  engine::GameObject* lists = player->gameObject()->FindDescendant("LogFileSelectors", true);
  ASSERT_NE(lists, nullptr);
  std::vector<std::string> names, captions;
  for (int i = 0; i < lists->childCount(); ++i) {
    names.push_back(lists->GetChild(i)->name());
    auto* caption = Utils::GetChildComponentByName<engine::Text>(lists->GetChild(i)->GetComponent<LogFileSelector>(),
                                                                 "Caption", true);
    captions.push_back(caption ? caption->text() : "<none>");
  }
  // The expected order is taken from GameControl, so a new mini-game type needs no change here;
  // the journal is not among those names and is added last.
  std::vector<std::string> expected = GameControl::orderedMiniGameTypeNames();
  expected.emplace_back("Journal");
  EXPECT_EQ(names, expected);
  EXPECT_EQ(captions, expected);
  EXPECT_FALSE(player->gameObject()->FindDescendant("LogFileSelectorTemplate", true)->activeSelf());

  // Gives the labels in the order of the buttons in the hierarchy, which is what the newest-first
  // check relies on.
  auto entries = [&](const std::string& type) {
    std::vector<std::string> labels;
    for (engine::Button* b : lists->Find(type)->GetComponentsInChildren<engine::Button>()) {
      labels.push_back(b->GetComponentInChildren<engine::Text>()->text());
    }
    return labels;
  };
  EXPECT_EQ(entries("NameTheFood"), (std::vector<std::string>{"2024-04-05 14:03:10", "2024-04-05 14:03:09"}));
  // files() must have the same order as the labels, with the log of kT0 + 1000 in front.
  EXPECT_EQ(lists->Find("NameTheFood")->GetComponent<LogFileSelector>()->files().front(),
            LogManager::GetLogDir("NameTheFood") + std::to_string(kT0 + 1000) + ".log");
  EXPECT_EQ(entries("Journal"), (std::vector<std::string>{"1970-01-01 00:00:00", "1970-01-01 00:00:00"}));
  // A type without logs still has its list, only with no entries; Find(type) in the lambda depends
  // on that.
  EXPECT_TRUE(entries("FoodSorter").empty());
}

TEST(LogPlaybackTest, TheControlsPlayTheTappedLogOverItsScreen) {
  GameHarness g;
  const std::string plain = StartScreenLog({{"buildVersion", 0},
                                            {"start", 0},
                                            {"startPlaying", 2000},
                                            {"onHit", 5000},
                                            {"onMiss", 8000},
                                            {"taskDone", 8000},
                                            {"later", 20000}});
  // The log lies in the NameTheFood folder while its records come from StartScreen, and
  // StartScreen is the screen the replay opens.
  WriteLog("NameTheFood", std::to_string(kT0), plain);
  LogPlayback* player = OpenPlayer(g);
  ASSERT_NE(player, nullptr);
  LogPlaybackControl* control = player->ctrl.get();
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(control->gameObject()->activeSelf()) << "hidden until a log is loaded";

  // The speed buttons, then the result button.
  std::vector<std::string> labels;
  for (const engine::Ref<engine::Button>& b : control->playButtons) {
    labels.push_back(b->GetComponentInChildren<engine::Text>(true)->text());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Play x1", "Play x2", "Play x4", "Play x8", "Play x16", "Result"}));
  EXPECT_EQ(control->playButtons.back().get(), control->btnResult.get());

  ASSERT_TRUE(g.h().Tap(std::to_string(kT0)));
  g.h().Step(2);
  EXPECT_EQ(g.topName(), "StartScreen") << "the recorded screen, opened over the player";
  EXPECT_TRUE(control->gameObject()->activeInHierarchy());
  EXPECT_EQ(control->gameObject()->parent(), engine::Canvas::RootCanvasOf(player->gameObject())->gameObject())
      << "over the replayed screen";
  // The log has no "close", so the slider reaches to its last record, "later" at 20000 ms.
  engine::Slider* slider = SliderOf(player);
  EXPECT_EQ(slider->maxValue(), 20000);
  // The first frame stands at the start of play, with every record up to it queued.
  EXPECT_EQ(slider->value(), 2000);
  EXPECT_EQ(player->replay().curTimeMillis(), 2000);
  EXPECT_EQ(control->textTime->text(), "2.00 s");
  EXPECT_FALSE(control->btnResult->interactable()) << "no result record";

  // A marker where each key record falls; the jumps pause there.
  engine::GameObject* markers = control->markers.get();
  ASSERT_NE(markers, nullptr);
  int shownMarkers = 0;
  // Only active children count as markers. "onMiss" and "taskDone" are both at 8000 ms and share
  // one, so four records give three markers.
  for (int i = 0; i < markers->childCount(); ++i) shownMarkers += markers->GetChild(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(shownMarkers, 3) << "2 s, 5 s and 8 s";
  // From 2000 the jumps go to 5000, 8000 and back to 5000. The exact values also show that playing
  // has stopped, since a running replay would have moved the slider on.
  TapButton(g, control->btnNext.get());
  EXPECT_EQ(slider->value(), 5000);
  TapButton(g, control->btnNext.get());
  EXPECT_EQ(slider->value(), 8000);
  TapButton(g, control->btnPrev.get());
  EXPECT_EQ(slider->value(), 5000);
  EXPECT_FALSE(control->playing);

  // "Play x4" at 10 s continues from there (the tap's own frame already plays) and is 4 s
  // further one second later.
  slider->SetValue(10000);
  // Index 2 is "Play x4" in the label list checked above.
  TapButton(g, control->playButtons[2].get());
  EXPECT_TRUE(control->playing);
  EXPECT_EQ(control->speedFactor, 4);
  const float tapped = slider->value();
  EXPECT_GE(tapped, 10000);
  // One frame at 60 per second is 16.7 ms, or 66.7 ms of the log at x4; the extra 1 allows for
  // rounding.
  EXPECT_LE(tapped, 10000 + 4 * 1000 / 60.0f + 1);
  g.h().Step(60);
  // Measured from the value after the tap, so the frames the tap itself took do not count: 60
  // frames are 1000 ms, times 4.
  EXPECT_NEAR(slider->value() - tapped, 4000, 1);
  TapButton(g, control->btnStop.get());
  const float stopped = slider->value();
  g.h().Step(10);
  EXPECT_EQ(slider->value(), stopped);

  // At the end a play button starts again from the beginning.
  slider->SetValue(slider->maxValue());
  // The restart goes to 0 and not to the 2000 ms where the load stood. At x1 a frame adds about 17
  // ms, so the slider is still below 100 after the tap.
  TapButton(g, control->playButtons[0].get());
  EXPECT_LT(slider->value(), 100);
  EXPECT_TRUE(control->playing);

  // The back key leaves the replay: the controls go back below the player, which is on top again.
  g.h().PressBack();
  g.h().Step(2);
  EXPECT_FALSE(control->gameObject()->activeSelf());
  // During a replay the controls hang under the root canvas, so they have to be moved back to
  // belong to the player again.
  EXPECT_EQ(control->gameObject()->parent(), player->gameObject());
  EXPECT_EQ(g.topName(), "LogPlayback");

  // A replayed screen that closes another way (a replayed journal's close button) takes the
  // controls away as well.
  ASSERT_TRUE(g.h().Tap(std::to_string(kT0)));
  g.h().Step(2);
  ASSERT_TRUE(control->gameObject()->activeInHierarchy());
  // Closes the replayed screen directly, without the back key, so the player has to notice by
  // itself that the screen is gone.
  player->replay().screen()->Close();
  g.h().Step(2);
  EXPECT_FALSE(control->gameObject()->activeSelf());
  EXPECT_EQ(g.topName(), "LogPlayback");
}

TEST(LogPlaybackTest, AReplayedReadingIsHeardInItsVoiceAndShownBesideTheControls) {
  GameHarness g;
  std::string text = StartScreenLog({{"buildVersion", 0}, {"start", 0}});
  // A record of another class than the StartScreen ones; its own type tag goes in front, so the
  // log mixes two kinds of records.
  AudioControl::LogEvent spoken("Hej på <b>dig</b>!", "sv");
  spoken.time = kT0 + 1000;
  // StartScreenLog numbered its two events 1 and 2, so this record continues with frame 3 and the
  // frames keep rising.
  spoken.frameIdx = 3;
  text += std::string(spoken.typeTag()) + engine::Json::Write(spoken) + "\n";
  WriteLog("NameTheFood", std::to_string(kT0), text);
  LogPlayback* player = OpenPlayer(g);
  ASSERT_NE(player, nullptr);
  LogPlaybackControl* control = player->ctrl.get();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(g.h().Tap(std::to_string(kT0)));
  g.h().Step(2);
  ASSERT_NE(control->textSpoken.get(), nullptr);
  EXPECT_EQ(control->textSpoken->text(), "") << "nothing read before the record";
  // 1500 is past the spoken record at 1000 ms, which makes all three records due.
  SliderOf(player)->SetValue(1500);
  g.h().Step(5);  // one recorded frame per frame: the reading comes third
  StepUntilQuiet(g.h());
  // The <b> tags are gone both from the text beside the controls and from what is spoken; the clip
  // name also shows that the record's language, sv, chose the voice.
  EXPECT_EQ(control->textSpoken->text(), "Voice: Hej på dig!");
  EXPECT_EQ(g.h().audio().PlayedClips("PlayerVoice"), std::vector<std::string>{"speech-sv: Hej på dig!"})
      << "tags are not read";
}

TEST(LogPlaybackTest, TheResultButtonIsUsableOnlyWithAResultRecordAndAsksForThePanel) {
  GameHarness g;
  WriteLog("FoodSorter", std::to_string(kT0),
           StartScreenLog({{"start", 0}, {"result", 3000}, {"close", 3500}, {"after", 4000}}));
  LogPlayback* player = OpenPlayer(g);
  ASSERT_NE(player, nullptr);
  // Loads by path, without a tap on a list entry.
  ASSERT_TRUE(player->Load(LogManager::GetLogDir("FoodSorter") + std::to_string(kT0) + ".log"));
  g.h().Step(2);
  LogPlaybackControl* control = player->ctrl.get();
  EXPECT_TRUE(player->hasResult());
  // "close" at 3500 and "after" at 4000 are both cut off, which leaves "result" at 3000 as the
  // end.
  EXPECT_EQ(SliderOf(player)->maxValue(), 3000) << "up to the close, without it";
  EXPECT_TRUE(control->btnResult->interactable());
  TapButton(g, control->btnResult.get());
  EXPECT_EQ(control->speedFactor, LogPlaybackControl::kResultSpeed);
  EXPECT_TRUE(LogPlayback::wantsResultPanel);
  // Five frames are about 83 ms, so at x1 they would cover only that much of the log; getting to
  // 3000 needs the result speed.
  g.h().Step(5);
  EXPECT_EQ(SliderOf(player)->value(), 3000);
  EXPECT_FALSE(control->playing) << "stops at the end";
}

TEST(LogPlaybackTest, AFileThatCannotBeReplayedLeavesTheListsOnScreen) {
  GameHarness g;
  // The header alone makes a file that is listed and can be tapped, but it holds nothing to
  // replay.
  const std::string file = WriteLog("NameTheFood", std::to_string(kT0), "logver:2\n");
  LogPlayback* player = OpenPlayer(g);
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(g.h().Tap(std::to_string(kT0)));
  g.h().Step(2);
  EXPECT_EQ(g.topName(), "LogPlayback");
  EXPECT_FALSE(player->ctrl->gameObject()->activeSelf());
  EXPECT_TRUE(player->gameObject()->FindDescendant("LogFileSelectors")->activeInHierarchy());
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Error, "no record to replay"));
}

TEST(LogPlaybackTest, AReplayLeavesTheGameStateAndTheLogsByteForByteAsTheyWere) {
  GameHarness g;
  TestManager::shortGames = true;
  // Records a real game, so the replay runs a full mini-game with a result and not just a few
  // start screen events.
  ASSERT_TRUE(RecordWithAutoplay(g, "FoodSorter"));
  const std::string log = NewestLog("FoodSorter");
  LogPlayback* player = OpenPlayer(g);
  ASSERT_NE(player, nullptr);
  // 70 frames are a little over a second, and a log is flushed only once more than 1000 ms have
  // passed since its last flush.
  g.h().Step(70);  // the player's own start is written
  // The lines are written on a background thread; without this wait they could land after the
  // snapshot and look like a change made by the replay.
  WaitForLogWriter();
  const std::map<std::string, std::string> before = FolderSnapshot(g.h().dataFolder() / "data");
  // Makes sure the snapshot really covers the game state file, as the comparison below would say
  // nothing about a file that is not in it.
  ASSERT_TRUE(before.count((g.h().dataFolder() / "data" / "gamestate.json").string()));

  const std::string stem = std::filesystem::path(log).stem().string();
  ASSERT_TRUE(g.h().Tap(stem));
  g.h().Step(2);
  ASSERT_EQ(g.topName(), "FoodSorter");
  ASSERT_TRUE(g.h().Tap("Result"));
  // The slider can reach its end while recorded frames are still queued, so both have to finish.
  // The limit of 3000 frames keeps a stuck replay from hanging the test.
  for (int i = 0; i < 3000 && (player->ctrl->playing || !player->replay().idle()); ++i) g.h().Step();
  g.h().Step(60);
  EXPECT_FALSE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
  g.h().PressBack();  // the replayed game
  // Again more than a second, so that a record wrongly logged during the replay would be flushed
  // and show up in the second snapshot.
  g.h().Step(70);
  EXPECT_EQ(g.topName(), "LogPlayback");
  WaitForLogWriter();
  const std::map<std::string, std::string> after = FolderSnapshot(g.h().dataFolder() / "data");
  // Equal sizes, together with each old file being found again below, mean that no file was added
  // or removed.
  EXPECT_EQ(after.size(), before.size()) << "no file was made";
  for (const auto& [file, text] : before) {
    auto found = after.find(file);
    ASSERT_NE(found, after.end()) << file;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both whole files on a failure.
    EXPECT_TRUE(found->second == text) << file << " changed";
  }
  // Leaving the player saves nothing either; the menu below is live again.
  const std::string state = (g.h().dataFolder() / "data" / "gamestate.json").string();
  g.h().PressBack();
  g.h().Step(2);
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_FALSE(LogPlayback::running);
  WaitForLogWriter();
  // A missing state file gives an empty string from the map's [] and so fails the comparison as
  // well.
  EXPECT_TRUE(FolderSnapshot(g.h().dataFolder() / "data")[state] == before.at(state));
}

// For a person to look at, in both art sets: build/test/logplayer_<AltX>_{lists,midplay,result}.png.
TEST(LogPlaybackScreenshots, TheListsTheControlsOverAFoodSorterAndTheResultPanel) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    GameHarnessOptions o;
    // Each art set gets a harness of its own, so nothing of the first run is left in the second
    // one's pictures.
    o.scene.graphicAlternative = alt;
    GameHarness g(o);
    TestManager::shortGames = true;
    ASSERT_TRUE(RecordWithAutoplay(g, "FoodSorter"));
    // A longer list, to see it scroll within its card.
    for (int i = 0; i < 5; ++i)
      WriteLog("NameTheFood", std::to_string(kT0 + i * 3'600'000), StartScreenLog({{"start", 0}}));
    LogPlayback* player = OpenPlayer(g);
    ASSERT_NE(player, nullptr);
    // Hidden, if there is one, so that it does not cover the lists in the picture.
    if (engine::GameObject* panel = g.h().Find("SettingsPanel")) panel->SetActive(false);
    g.h().Step(40);
    const std::string stem = engine::test::TestOutputDir() + "/logplayer_" + std::string(ToName(alt)) + "_";
    ASSERT_TRUE(g.h().Screenshot(stem + "lists.png"));

    ASSERT_TRUE(g.h().Tap(std::filesystem::path(NewestLog("FoodSorter")).stem().string()));
    g.h().Step(2);
    LogPlaybackControl* control = player->ctrl.get();
    TapButton(g, control->playButtons[2].get());
    // Plays at x4 until 45 percent of the slider, so the picture shows a game under way; the frame
    // limit ends the loop if the slider never gets there.
    for (int i = 0; i < 2000 && player->replay().events().size() > 0 &&
                    SliderOf(player)->value() < SliderOf(player)->maxValue() * 0.45f;
         ++i) {
      g.h().Step();
    }
    ASSERT_TRUE(g.h().Screenshot(stem + "midplay.png"));

    // Goes on from the middle of the replay; the wait is the same as in the test above, with 60
    // more frames for the result panel to appear.
    TapButton(g, control->btnResult.get());
    for (int i = 0; i < 3000 && (control->playing || !player->replay().idle()); ++i) g.h().Step();
    g.h().Step(60);
    ASSERT_FALSE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
    ASSERT_TRUE(g.h().Screenshot(stem + "result.png"));
  }
}

}  // namespace
}  // namespace plateful::testing
