// What the crash test asks of a killed run's folder: logs that read (a torn end allowed), a whole
// game state, no save leftovers, and the records lost against the same run whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/autoplay/DataFolderCheck.h"
#include "tests/engine/TempFolder.h"

namespace plateful::testing {
namespace {

std::string Record(int frame, const char* event) {
  return R"(ScreenBase+LogEvent{"time":)" + std::to_string(1000 + frame) + R"(,"frameIdx":)" + std::to_string(frame) +
         R"(,"eventName":")" + event + R"(","src":"Journal","data":""})" + "\n";
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(DataFolderCheckTest, AKilledRunsFolderIsCheckedAndItsLostRecordsCounted) {
  engine::testing::TempFolder temp;
  const auto whole = temp / "whole", killed = temp / "killed";
  const std::string header = "logver:2\n";
  // The whole run: a covered screen's log (the menu) and the newest one (the journal).
  Write(whole / "data/log/MenuMiniGame/1.log", header + Record(1, "start") + Record(2, "a") + Record(3, "b"));
  Write(whole / "data/log/Journal/2.log", header + Record(4, "start") + Record(5, "c") + Record(6, "d"));
  Write(whole / "data/gamestate.json", R"({"playerId": "LABCD", "gameStats": [{"typeName": "X", "playCnt": 2}]})");
  EXPECT_TRUE(DataFolderCheck::Check(whole, whole).ok());

  // Killed at frame 5: the menu's record of frame 3 never reached the disk (lost), the journal's
  // last record is torn, and a save was cut short.
  Write(killed / "data/log/MenuMiniGame/1.log", header + Record(1, "start") + Record(2, "a"));
  Write(killed / "data/log/Journal/2.log", header + Record(4, "start") + Record(5, "c") + Record(6, "d").substr(0, 20));
  Write(killed / "data/gamestate.json", R"({"playerId": "LABCD", "gameSt)");
  Write(killed / ".gamestate.json.tmp12.0", "{");
  const DataFolderCheck::Report report = DataFolderCheck::Check(killed, whole);
  EXPECT_EQ(report.logFiles, 2);
  EXPECT_EQ(report.records, 4);
  EXPECT_EQ(report.tornLastLines, 1);
  EXPECT_EQ(report.lostRecords, 1) << "frame 3 is older than the newest record on disk; frame 6 is not";
  ASSERT_EQ(report.problems.size(), 2u);
  EXPECT_NE(report.problems[0].find("gamestate.json: not whole"), std::string::npos) << report.problems[0];
  EXPECT_NE(report.problems[1].find("a temporary file is left"), std::string::npos) << report.problems[1];

  const DataFolderCheck::Report played = DataFolderCheck::Check(whole);
  EXPECT_EQ(played.playCnt, 2);
  EXPECT_EQ(played.playerId, "LABCD");
  EXPECT_EQ(played.Line(), "logs=2 records=6 torn=0 state=yes plays=2 player=LABCD lost=0 problems=0");
}

}  // namespace
}  // namespace plateful::testing
