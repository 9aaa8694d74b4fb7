/*
 * Checks how the study reader turns folders and archives into players with their logs, game state
 * and autoplay mark. Each test lays out a small study in a temporary folder, reads it through
 * ReadPlayers and compares the players and the reported problems. The layouts cover a collector's
 * storage, a folder of data folders and uploads, a device with archives still waiting, and a
 * broken archive. Several hold the same log or player twice, to pin down which copy wins.
 */
#include "tools/logs/StudyReader.h"

#include <gtest/gtest.h>

#include "tests/engine/TempFolder.h"
#include "tests/logs/LogsTestSupport.h"

namespace plateful {
namespace {

using testing::ReadBack;
using testing::ReadPlayers;

// The part is the exact beginning of the whole, like a log packed while still being written, so
// length alone tells the copies apart. The whole is built from the part at startup, so it has to
// be defined after it.
const std::string kMenuPart = "logver:2\nScreenBase+LogEvent{\"time\":1798000000000}\n";
const std::string kMenuWhole = kMenuPart + "ScreenBase+LogEvent{\"time\":1798000009000}\n";

TEST(StudyReaderTest, APlayersArchivesGiveEachLogOnceInItsLongestCopyAndTheNewestGameState) {
  engine::testing::TempFolder temp;
  const auto folder = temp / "storage/archives/L2346";
  // The menu's log was still open at the first upload: packed in part, then whole.
  testing::WriteZip(folder / "aaaa.zip", {{"gamestate.json", R"({"playerId":"L2346","gameStats":[{"playCnt":9}]})"},
                                          {"log/MenuMiniGame/1798000000000.log", kMenuWhole},
                                          {"log/NameTheFood/1798000005000.log", "logver:2\n"}});
  // This is the earlier upload although its name sorts last: its newest log is 1798000000000,
  // against 1798000005000 in aaaa.zip. Taking the archive read last would give the empty gameStats
  // and the short menu log. It alone holds autoplay.json, which is enough to mark the player, and
  // notes.txt is neither a log nor a problem.
  testing::WriteZip(folder / "bbbb.zip", {{"gamestate.json", R"({"playerId":"L2346","gameStats":[]})"},
                                          {"log/MenuMiniGame/1798000000000.log", kMenuPart},
                                          {"log/StartScreen/1797999999000.log", "logver:2\n"},
                                          {"autoplay.json", "{}"},
                                          {"notes.txt", "not a log"}});
  // An archive without logs still gives a player.
  testing::WriteZip(temp / "storage/archives/L7777/cccc.zip", {{"gamestate.json", R"({"playerId":"L7777"})"}});

  std::vector<std::string> problems;
  // The path is given with a trailing slash, which must not change what is found.
  const std::vector<logs::PlayerData> players = ReadPlayers({(temp / "storage").string() + "/"}, &problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(players.size(), 2u);
  const logs::PlayerData& p = players[0];
  EXPECT_EQ(p.playerId, "L2346");
  EXPECT_TRUE(p.autoplay);
  // The archive with the newest log holds the newest game state, whatever the archives' names.
  ASSERT_TRUE(p.gamestate.has_value());
  EXPECT_NE(p.gamestate->find("\"playCnt\":9"), std::string::npos) << *p.gamestate;
  // The two archives hold four log entries, and the menu's two copies become one. The order
  // follows the milliseconds in the names, across screens and archives.
  ASSERT_EQ(p.logs.size(), 3u);
  EXPECT_EQ(p.logs[0].name, "StartScreen/1797999999000.log");
  EXPECT_EQ(p.logs[1].name, "MenuMiniGame/1798000000000.log");
  EXPECT_EQ(p.logs[1].screen, "MenuMiniGame");
  // A log inside an archive is shown as the archive's path, "!" and the entry's name.
  EXPECT_EQ(p.logs[1].shown, (folder / "aaaa.zip").string() + "!log/MenuMiniGame/1798000000000.log");
  EXPECT_EQ(ReadBack(p.logs[1]), kMenuWhole);
  EXPECT_EQ(players[1].playerId, "L7777");
  EXPECT_TRUE(players[1].logs.empty());
}

TEST(StudyReaderTest, DataFoldersAreFoundBelowAFolderAndNamedByTheirIdOrFolder) {
  engine::testing::TempFolder temp;
  // The empty playerId makes the reader fall back on the folder above data, here "ann"; bob's
  // state has an id, which replaces his folder's name.
  testing::WriteText(temp / "study/ann/data/gamestate.json", R"({"playerId":""})");
  testing::WriteText(temp / "study/ann/data/log/NameTheFood/1798000000000.log", "logver:2\n");
  testing::WriteText(temp / "study/ann/data/autoplay.json", "{}");
  testing::WriteText(temp / "study/bob/data/gamestate.json", R"({"playerId": "LABCD", "gameStats": []})");
  // This file lies outside data/log, so it is no log, and the single problem expected below shows
  // that it is not reported either.
  testing::WriteText(temp / "study/bob/debug.log", "not a log\n");
  testing::WriteZip(temp / "study/uploads/LZZZZ_1798000000000.zip", {{"log/Journal/1798000000000.log", "logver:2\n"}});

  std::vector<std::string> problems;
  const std::vector<logs::PlayerData> players =
      ReadPlayers({(temp / "study").string(), (temp / "nowhere").string()}, &problems);
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[0].playerId, "ann");
  EXPECT_TRUE(players[0].autoplay);
  ASSERT_EQ(players[0].logs.size(), 1u);
  EXPECT_EQ(players[0].logs[0].shown, (temp / "study/ann/data/log/NameTheFood/1798000000000.log").string());
  EXPECT_EQ(players[1].playerId, "LABCD");
  EXPECT_FALSE(players[1].autoplay);
  // An archive without a game state is named after its file.
  EXPECT_EQ(players[2].playerId, "LZZZZ_1798000000000");
  // The path that does not exist is the one problem, and the other path is read all the same.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("nowhere: no such file or folder"), std::string::npos) << problems[0];
}

TEST(StudyReaderTest, ADevicesFolderIncludesTheArchivesStillWaitingToBeSentEachUnderItsPlayer) {
  engine::testing::TempFolder temp;
  // The packed logs of closed screens are gone from the device; the menu's, still open, is longer.
  testing::WriteZip(temp / "child/uploadL2346/L2346_1798000002000.zip",
                    {{"gamestate.json", R"({"playerId":"L2346","old":true})"},
                     {"log/MenuMiniGame/1798000000000.log", kMenuPart},
                     {"log/NameTheFood/1798000001000.log", "logver:2\n"}});
  testing::WriteText(temp / "child/data/gamestate.json", R"({"playerId":"L2346"})");
  testing::WriteText(temp / "child/data/log/MenuMiniGame/1798000000000.log", kMenuWhole);
  // The child before, packed by "New player" on this device: a player of their own.
  testing::WriteZip(temp / "child/uploadS001/S001_1797000000000.zip",
                    {{"gamestate.json", R"({"playerId":"S001"})"}, {"log/Journal/1796999999000.log", "logver:2\n"}});
  // One folder gives two players: the first waiting archive joins the data folder through the
  // shared id L2346, while S001 stays apart.
  const std::vector<logs::PlayerData> players = ReadPlayers({(temp / "child").string()});
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0].playerId, "L2346");
  EXPECT_EQ(players[1].playerId, "S001");
  ASSERT_EQ(players[1].logs.size(), 1u);
  EXPECT_EQ(players[1].logs[0].name, "Journal/1796999999000.log");
  ASSERT_EQ(players[0].logs.size(), 2u);
  // The data folder's copy of the menu log is the longer one, so it replaces the archive's, and
  // the plain path shows where it came from. The NameTheFood log exists in the archive alone and
  // must not be lost.
  EXPECT_EQ(players[0].logs[0].shown, (temp / "child/data/log/MenuMiniGame/1798000000000.log").string());
  EXPECT_EQ(ReadBack(players[0].logs[0]), kMenuWhole);
  EXPECT_EQ(players[0].logs[1].name, "NameTheFood/1798000001000.log");
  // The archive holds the newer log, 1798000001000 against 1798000000000, yet the data folder's
  // game state is expected, so between these two the newest log does not decide.
  EXPECT_EQ(players[0].gamestate, R"({"playerId":"L2346"})");
}

TEST(StudyReaderTest, AnUnreadableArchiveIsNamedAndPassedOver) {
  engine::testing::TempFolder temp;
  // The text starts with the letters of a zip signature but has no archive behind it. The good
  // archive beside it must still give its log, with one problem naming the broken file.
  testing::WriteText(temp / "storage/archives/L2346/broken.zip", "PK not really");
  testing::WriteZip(temp / "storage/archives/L2346/good.zip", {{"log/NameTheFood/1798000000000.log", "logver:2\n"}});
  std::vector<std::string> problems;
  const std::vector<logs::PlayerData> players = ReadPlayers({(temp / "storage").string()}, &problems);
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].logs.size(), 1u);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("broken.zip: not a readable zip archive"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace plateful
