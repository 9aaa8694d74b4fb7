// The export of a small autoplayed cohort, checked against what the game itself recorded: the
// plays and best stars of players.csv against each player's gamestate.json, the answers against
// the logs' Hit/Miss and answer records, and every line of every log as one record row.

#include "tools/logs/StudyExport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/TempFolder.h"
#include "tests/logs/LogsTestSupport.h"

// POSIX leaves this declaration to the program; it passes the test's own environment on to the
// game.
extern char** environ;

namespace plateful {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Table = std::vector<std::vector<std::string>>;

// Starts `plateful` with `args`, its output into `<data>.out`; returns its process id.
pid_t StartGame(const std::vector<std::string>& args, const fs::path& data) {
  // The strings must all be in place before argv takes their addresses, since a later insertion
  // could move them. The first one is both the file to run and the program's own name, and
  // posix_spawn does not search PATH for it.
  std::vector<std::string> all{PLATEFUL_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = data.string() + ".out";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child performs these actions in the order they were added: standard output goes to the
  // file first, then standard error joins it. The other way round, errors would land in the test's
  // own output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  // posix_spawn returns its error instead of setting errno and may leave pid unspecified on
  // failure, so -1 is set again for the caller to recognize.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Column `name` of every row of `table` whose column `key` is `value`.
std::vector<std::string> Column(const Table& table, const std::string& name, const std::string& key = "",
                                const std::string& value = "") {
  const std::vector<std::string>& header = table.at(0);
  const auto at = [&header](const std::string& n) {
    // A name missing from the header gives the header's size, an index past the end of a row of
    // that length.
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), n) - header.begin());
  };
  std::vector<std::string> column;
  for (std::size_t r = 1; r < table.size(); ++r) {
    // With an unknown key column, at() throws for such a row instead of quietly matching nothing.
    if (!key.empty() && table[r].at(at(key)) != value) continue;
    // An unknown wanted column gives a marker text instead, which the plays test recognizes by its
    // "<no" and reads as zero plays.
    column.push_back(at(name) < table[r].size() ? table[r][at(name)] : "<no column " + name + ">");
  }
  return column;
}

// The cohort is played once, and the static temp_ and played_ carry it to the tests. SetUp then
// exports it anew before each test into the same tables folder, so the tests read tables and
// tallies of a fresh export.
class StudyExportTest : public ::testing::Test {
 protected:
  // Two players, played once for the whole fixture: every game at one accuracy, name the food
  // alone at another.
  static void SetUpTestSuite() {
    temp_ = new engine::testing::TempFolder();
    const std::vector<std::pair<std::string, std::vector<std::string>>> players{
        {"ann", {"--autoplay", "all", "--seed", "11", "--accuracy", "0.9"}},
        {"bob", {"--autoplay", "NameTheFood", "--seed", "12", "--accuracy", "0.4"}},
    };
    std::vector<pid_t> pids;
    for (const auto& [name, args] : players) {
      const fs::path data = *temp_ / ("cohort/" + name);
      // The folder must exist before the start, because StartGame puts the output file beside it,
      // as in cohort/ann.out.
      fs::create_directories(data);
      std::vector<std::string> full{"--headless", "--data-dir", data.string()};
      full.insert(full.end(), args.begin(), args.end());
      // StartGame does not wait, so both players run at the same time and are collected in the
      // loop below.
      pids.push_back(StartGame(full, data));
    }
    for (pid_t pid : pids) {
      int status = 0;
      // A negative pid is ruled out first, since waitpid(-1) would wait for any child. WIFEXITED
      // comes before WEXITSTATUS because a process ended by a signal has no exit status. The loop
      // goes on after a failure, so the other game is still waited for.
      if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        played_ = false;
      }
    }
  }
  static void TearDownTestSuite() {
    delete temp_;
    temp_ = nullptr;
  }

  void SetUp() override {
    // A failed game fails every test here, with the output of both players; after a fatal failure
    // in SetUp, GoogleTest skips the test's body.
    ASSERT_TRUE(played_) << ReadAll(*temp_ / "cohort/ann.out") << ReadAll(*temp_ / "cohort/bob.out");
    logs::StudyExport exporter((*temp_ / "tables").string());
    std::string error;
    ASSERT_TRUE(exporter.Open(error)) << error;
    logs::StudyReader::ForEachPlayer(
        {(*temp_ / "cohort").string()}, [&exporter](const logs::PlayerData& p) { exporter.AddPlayer(p); },
        [](const std::string& why) { ADD_FAILURE() << why; });
    ASSERT_TRUE(exporter.Finish(error)) << error;
    // The exporter ends with SetUp, so the tallies are kept in the fixture for the tests.
    players_ = exporter.players();
  }

  fs::path Tables(const std::string& file) const { return *temp_ / "tables" / file; }
  fs::path Data(const std::string& player) const { return *temp_ / "cohort" / player / "data"; }

  static inline engine::testing::TempFolder* temp_ = nullptr;
  static inline bool played_ = true;
  std::vector<logs::StudyExport::PlayerTally> players_;
};

TEST_F(StudyExportTest, PlaysAndBestStarsAgreeWithEachPlayersGameState) {
  const Table players = testing::ReadCsv(Tables("players.csv"));
  ASSERT_EQ(Column(players, "player"), (std::vector<std::string>{"ann", "bob"}));
  EXPECT_EQ(Column(players, "autoplay"), (std::vector<std::string>{"true", "true"}));
  const Table plays = testing::ReadCsv(Tables("plays.csv"));
  int gamesPlayed = 0;
  for (const char* player : {"ann", "bob"}) {
    SCOPED_TRACE(player);
    const Json state = Json::parse(ReadAll(Data(player) / "gamestate.json"));
    for (const Json& game : state.at("gameStats")) {
      const std::string name = game.at("typeName");
      const int playCnt = game.at("playCnt");
      SCOPED_TRACE(name);
      // This counts pairs of player and game, so a game both have played counts twice, and 3 is
      // the least total that proves a second game.
      gamesPlayed += playCnt > 0 ? 1 : 0;
      const std::vector<std::string> playsColumn = Column(players, name + "Plays", "player", player);
      // A game nobody in the study played has no column.
      const std::string tablePlays = playsColumn.empty() || playsColumn[0].rfind("<no", 0) == 0 ? "0" : playsColumn[0];
      EXPECT_EQ(tablePlays, std::to_string(playCnt));
      if (playCnt > 0) {
        EXPECT_EQ(Column(players, name + "BestStars", "player", player)[0],
                  std::to_string(game.at("starCnt").get<int>()));
      }
      int rows = 0;
      // The table has one row per play, with the player in column 0 and the game in column 1, so
      // the matching rows must add up to playCnt.
      for (std::size_t r = 1; r < plays.size(); ++r) rows += plays[r][0] == player && plays[r][1] == name;
      EXPECT_EQ(rows, playCnt);
    }
  }
  // The cohort reaches beyond one game, so the columns of several games are checked.
  EXPECT_GE(gamesPlayed, 3);
  for (const auto& tally : players_) {
    EXPECT_EQ(tally.problems, 0) << tally.playerId << ": the game's own logs do not validate";
  }
}

TEST_F(StudyExportTest, AnswersAndRecordsAreTheLogsOwnLines) {
  const Table answers = testing::ReadCsv(Tables("answers.csv"));
  const Table records = testing::ReadCsv(Tables("records.csv"));
  const Table tasks = testing::ReadCsv(Tables("tasks.csv"));
  // Row 0 is the header. The index runs on across logs and players, so answers.csv must follow the
  // same order: ann before bob, older logs first, lines as written. One extra or missing row
  // shifts the comparisons after it.
  std::size_t answerRow = 1, recordCount = 0, taskCount = 0;
  for (const char* player : {"ann", "bob"}) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(Data(player) / "log")) {
      if (entry.path().extension() == ".log") files.push_back(entry.path());
    }
    // The export reads a player's logs oldest first, as the names' milliseconds tell.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
      // The names are compared as numbers, so a shorter one sorts first: 999 before 1000, which
      // text order would reverse. A name that does not start with a number makes stoll throw.
      return std::stoll(a.stem().string()) < std::stoll(b.stem().string());
    });
    for (const fs::path& file : files) {
      std::ifstream in(file);
      std::string line;
      std::getline(in, line);  // the header
      while (std::getline(in, line)) {
        ++recordCount;
        const std::size_t brace = line.find('{');
        const std::string tag = line.substr(0, brace);
        const Json record = Json::parse(line.substr(brace));
        // The default "" covers records without an eventName, for which at() would throw.
        taskCount += record.value("eventName", "") == "taskDone";
        // Hit and Miss are answers, while Out gives no row in the table.
        const bool drop = tag == "SortTheFood+DropEvent" && record.at("eventName") != "Out";
        const bool slider = tag == "FoodSliderGame+AnswerEvent";
        if (!drop && !slider) continue;
        SCOPED_TRACE(file.string() + ": " + line);
        // A table with too few rows stops the test here, before the row is read.
        ASSERT_LT(answerRow, answers.size());
        const std::vector<std::string>& row = answers[answerRow++];
        EXPECT_EQ(row[0], player);
        EXPECT_EQ(row[2], file.parent_path().filename().string() + "/" + file.filename().string());
        EXPECT_EQ(row[3], std::to_string(record.at("time").get<int64_t>()));
        if (drop) {
          EXPECT_EQ(row[4], record.at("foodItem"));
          EXPECT_EQ(row[5], record.at("dropZone"));
          EXPECT_EQ(row[7], record.at("eventName") == "Hit" ? "true" : "false");
        } else {
          // The table and the log may write the same number differently, so the answers are
          // compared as floats, not as text.
          EXPECT_FLOAT_EQ(std::stof(row[5]), record.at("submittedAnswer").get<float>());
          EXPECT_FLOAT_EQ(std::stof(row[6]), record.at("correctAnswer").get<float>());
          EXPECT_EQ(row[7], record.at("correct").get<bool>() ? "true" : "false");
        }
      }
    }
  }
  // The loop catches missing rows; this catches rows left over at the end.
  EXPECT_EQ(answerRow, answers.size()) << "answers.csv has rows no log record gives";
  // The size includes the header, so this asks for at least 50 answers and keeps the test from
  // passing on a nearly empty cohort.
  EXPECT_GT(answers.size(), 50u);
  EXPECT_EQ(records.size() - 1, recordCount);
  EXPECT_EQ(tasks.size() - 1, taskCount);
}

}  // namespace
}  // namespace plateful
