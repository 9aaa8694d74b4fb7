// Recorded plays replayed and checked: each game played by the autoplayer with a fixed seed,
// then every log of its folder replayed as `--verify-replay` does and through the log player
// screen's result button, with no mismatch; the check names what a replay got wrong; a log cut
// off by a kill and a log with a record type of a newer build still replay; a journal visit
// replays to the chapter that was read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "game/log/LogPlayback.h"
#include "game/log/LogPlaybackControl.h"
#include "game/log/ReplayFidelity.h"
#include "game/minigames/ResultPanel.h"
#include "game/screens/JournalItem.h"
#include "game/widgets/Draggable.h"
#include "game/widgets/Heart.h"
#include "tests/game/ReplayTestSupport.h"

namespace plateful::testing {
namespace {

std::string Lines(const std::vector<HeadlessReplay::Verdict>& verdicts) {
  std::string text;
  for (const HeadlessReplay::Verdict& v : verdicts) text += v.Line() + "\n";
  return text;
}

// Loads `file` into a log player opened over the current screen and plays it to its end with the
// result button; the player, or null.
LogPlayback* ReplayInThePlayer(GameHarness& g, const std::string& file) {
  auto* player = dynamic_cast<LogPlayback*>(ScreenPrefabManager::CreateInstance("LogPlayback"));
  if (!player) return nullptr;
  g.h().Step(2);
  if (!player->Load(file)) return nullptr;
  g.h().Step(2);
  if (!g.h().Tap("Result")) return nullptr;
  LogPlaybackControl* control = player->ctrl.get();
  for (int i = 0; i < 5000 && (control->playing || !player->replay().idle()); ++i) g.h().Step();
  g.h().Step(2);
  return player;
}

class RecordedPlayReplays : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordedPlayReplays, EveryLogOfThePlayReplaysWithNoMismatchHeadlessAndInThePlayer) {
  const std::string game = GetParam();
  GameHarness g;
  TestManager::shortGames = true;
  ASSERT_TRUE(RecordWithAutoplay(g, game));

  const std::vector<HeadlessReplay::Verdict> verdicts = VerifyAllLogs(g);
  std::vector<std::string> screens;
  for (const HeadlessReplay::Verdict& v : verdicts) {
    EXPECT_TRUE(v.ok()) << v.Line();
    screens.push_back(std::filesystem::path(v.file).parent_path().filename().string());
    if (screens.back() == game) {
      EXPECT_GT(v.report.checks, 20) << "every item, the mascot and the task: " << v.Line();
    }
  }
  for (const std::string& screen : {game, std::string("MenuMiniGame"), std::string("StartScreen")}) {
    EXPECT_NE(std::find(screens.begin(), screens.end(), screen), screens.end()) << "no " << screen << " log checked:\n"
                                                                                << Lines(verdicts);
  }

  LogPlayback* player = ReplayInThePlayer(g, NewestLog(game));
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(g.h().scene().FindObjectsOfType<ResultPanel>().empty()) << "the result button shows the panel";
  const ReplayFidelity::Report report = ReplayFidelity::Check(player->replay());
  for (const ReplayFidelity::Mismatch& m : report.mismatches) ADD_FAILURE() << m.Line();
  EXPECT_GT(report.checks, 20);
}

// A game built later adds its name here.
INSTANTIATE_TEST_SUITE_P(Games, RecordedPlayReplays,
                         ::testing::Values("NameTheFood", "FoodSorter", "SugarRush", "SaltSeeker", "FatBuster",
                                           "MasterChef", "Activate"));

TEST(ReplayFidelityTest, TheCheckNamesWhatAReplayGotWrong) {
  GameHarness g;
  TestManager::shortGames = true;
  ASSERT_TRUE(RecordWithAutoplay(g, "FoodSorter"));
  HeadlessReplay replay([&g] { g.h().Step(); }, g.h().options().fixedStep);
  ASSERT_TRUE(replay.Replay(NewestLog("FoodSorter"), 100, false));
  ASSERT_TRUE(ReplayFidelity::Check(replay.replay()).faithful());

  // An item the log moved, and the heart, now off what the log says.
  const ScreenBase* screen = replay.replay().screen();
  ASSERT_NE(screen, nullptr);
  Draggable* moved = nullptr;
  for (Draggable* item : screen->GetComponentsInChildren<Draggable>()) {
    if (!moved && item->gameObject()->activeInHierarchy()) moved = item;
  }
  ASSERT_NE(moved, nullptr);
  const engine::Vector3 p = moved->transform().position();
  moved->transform().SetPosition({p.x + 40, p.y, p.z});
  Heart* heart = Heart::instance();
  ASSERT_NE(heart, nullptr);
  heart->state = heart->state == Heart::State::Sad ? Heart::State::Happy : Heart::State::Sad;

  std::vector<std::string> what;
  for (const ReplayFidelity::Mismatch& m : ReplayFidelity::Check(replay.replay()).mismatches) what.push_back(m.what);
  EXPECT_EQ(what, (std::vector<std::string>{moved->gameObject()->name() + " position", "heart face"}));
}

// The two mends of the reader, on a real recording: a kill leaves the log without "close" and
// with a torn last line; a newer build writes a record type this one does not know.
TEST(ReplayFidelityTest, ACutOffLogAndALogOfANewerBuildReplayWhatTheyHold) {
  GameHarness g;
  TestManager::shortGames = true;
  ASSERT_TRUE(RecordWithAutoplay(g, "FoodSorter"));
  engine::Result<std::vector<std::string>> read = engine::Files::ReadLines(NewestLog("FoodSorter"));
  ASSERT_TRUE(read);
  const std::vector<std::string> lines = read.value();
  ASSERT_GT(lines.size(), 40u);

  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int loaded;
    bool torn;
    int unknown;
  };
  // Cut at two thirds: the whole lines before it, then half of the next.
  const std::size_t cut = lines.size() * 2 / 3;
  std::vector<std::string> killed(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(cut));
  killed.push_back(lines[cut].substr(0, lines[cut].size() / 2));
  std::vector<std::string> newer = lines;
  newer.insert(newer.begin() + 10, "FoodSorter+FutureRecord{\"time\":1,\"frameIdx\":1,\"eventName\":\"later\"}");
  // The records between the header and the close (the lines after it are not replayed).
  const auto close = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("ScreenBase+LogEvent") && line.find("\"eventName\":\"close\"") != std::string::npos;
  });
  ASSERT_NE(close, lines.end());
  const int recorded = static_cast<int>(close - lines.begin()) - 1;
  ASSERT_GT(static_cast<int>(cut), recorded / 2);
  const Case cases[] = {{"cut off by a kill", killed, static_cast<int>(cut) - 1, true, 0},
                        {"written by a newer build", newer, recorded, false, 1}};

  HeadlessReplay replay([&g] { g.h().Step(); }, g.h().options().fixedStep);
  int n = 0;
  for (const Case& c : cases) {
    const std::filesystem::path file = g.h().dataFolder() / "mended" / (std::to_string(++n) + ".log");
    std::string text;
    for (const std::string& line : c.lines) text += line + "\n";
    if (c.torn) text.pop_back();  // the kill came before the line's end
    ASSERT_TRUE(engine::Files::CreateFolders(file.parent_path()));
    ASSERT_TRUE(engine::Files::WriteAllText(file, text));
    const HeadlessReplay::Verdict verdict = replay.Verify(file.string());
    EXPECT_TRUE(verdict.ok()) << c.name << ": " << verdict.Line();
    EXPECT_EQ(static_cast<int>(replay.replay().events().size()), c.loaded) << c.name;
    EXPECT_EQ(replay.replay().tornLastLine(), c.torn) << c.name;
    EXPECT_EQ(replay.replay().unknownTagLines(), c.unknown) << c.name;
  }
}

TEST(ReplayFidelityTest, AJournalVisitReplaysToTheChapterThatWasRead) {
  GameHarness g;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step(10);
  ASSERT_TRUE(g.h().Tap("ButtonJournal"));
  g.h().Step(10);
  auto* journal = dynamic_cast<Journal*>(g.top());
  ASSERT_NE(journal, nullptr);
  ASSERT_GT(journal->items().size(), 2u);
  const std::string chapter = journal->items()[2]->gameObject()->name();
  ASSERT_TRUE(g.h().Tap(chapter));
  g.h().Step(30);
  ASSERT_EQ(journal->currentItem(), journal->items()[2]);
  g.h().PressBack();
  g.h().Step(5);
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  WaitForLogWriter();

  HeadlessReplay replay([&g] { g.h().Step(); }, g.h().options().fixedStep);
  const HeadlessReplay::Verdict verdict = replay.Verify(NewestLog("Journal"));
  EXPECT_TRUE(verdict.ok()) << verdict.Line();
  EXPECT_GT(verdict.report.checks, 0);
  auto* replayed = dynamic_cast<Journal*>(replay.replay().screen());
  ASSERT_NE(replayed, nullptr);
  ASSERT_NE(replayed->currentItem(), nullptr);
  EXPECT_EQ(replayed->currentItem()->gameObject()->name(), chapter);
}

}  // namespace
}  // namespace plateful::testing
