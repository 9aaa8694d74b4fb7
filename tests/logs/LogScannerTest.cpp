/*
 * Checks which problems the log scanner reports, and how many records it hands on, for whole logs
 * and for logs with one fault. ScanEverywhere writes the same text as a plain log and as a zip
 * entry, finds both through the study reader and scans each through its own line source, giving
 * one Scan per source. The first test wants no problem at all; the second goes through a table of
 * faults and wants exactly one message per source, along with whether the record was left out.
 */
#include "tools/logs/LogScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/TempFolder.h"
#include "tests/logs/LogsTestSupport.h"

namespace plateful {
namespace {

using logs::LogScanner;
using testing::ReadPlayers;

// The sample lines rise from kStart to kClose, at 0, 500, 600 and 900 ms past the start and frames
// 10, 40, 41 and 60, so joined in this order they never go back. The fault table quotes the time
// and frame of kStart in its messages, so the two change together.
const std::string kStart =
    R"(ScreenBase+LogEvent{"time":1798000000000,"frameIdx":10,"eventName":"start","src":"NameTheFood","data":""})";
const std::string kHit =
    R"(SortTheFood+DropEvent{"time":1798000000500,"frameIdx":40,"eventName":"Hit","foodItem":"Corn","dropZone":"Corn"})";
const std::string kHeart = R"(Heart+LogEvent{"time":1798000000600,"frameIdx":41,"eventName":"setState","state":1})";
const std::string kClose =
    R"(ScreenBase+LogEvent{"time":1798000000900,"frameIdx":60,"eventName":"close","src":"NameTheFood","data":""})";

// The messages in leftOut are also in problems; they are the ones whose line gave no record.
struct Scan {
  std::vector<std::string> problems;
  std::vector<std::string> leftOut;
  int records = 0;
};

// Each fault once in a data folder's file and once in an upload archive's entry, which are read
// by different line sources.
std::vector<Scan> ScanEverywhere(const std::string& text) {
  engine::testing::TempFolder temp;
  testing::WriteText(temp / "child/data/log/NameTheFood/1798000000000.log", text);
  testing::WriteZip(temp / "L2346_1798000001000.zip", {{"log/NameTheFood/1798000000000.log", text}});
  std::vector<Scan> scans;
  for (const std::string& path : {(temp / "child").string(), (temp / "L2346_1798000001000.zip").string()}) {
    const std::vector<logs::PlayerData> players = ReadPlayers({path});
    EXPECT_EQ(players.size(), 1u) << path;
    // ASSERT macros need a function returning void, so a failed read is skipped here and shows as
    // fewer than two scans, which the fault test asserts.
    if (players.size() != 1 || players[0].logs.size() != 1) continue;
    Scan scan;
    std::unique_ptr<logs::LineSource> lines = players[0].logs[0].open();
    const int count = LogScanner::Scan(
        *lines, [&scan](const logs::ScannedRecord&) { ++scan.records; },
        [&scan](const std::string& why, bool leftOut) {
          scan.problems.push_back(why);
          if (leftOut) scan.leftOut.push_back(why);
        });
    // The returned count covers all problems, including those whose record is still handed on.
    EXPECT_EQ(count, static_cast<int>(scan.problems.size()));
    scans.push_back(scan);
  }
  return scans;
}

TEST(LogScannerTest, AWholeLogPassesWithEveryRecord) {
  for (const Scan& scan : ScanEverywhere("logver:2\n" + kStart + "\n" + kHit + "\n" + kHeart + "\n" + kClose + "\n")) {
    // GoogleTest evaluates the streamed text only when the check fails, so problems[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(scan.problems.empty()) << scan.problems[0];
    EXPECT_EQ(scan.records, 4);
  }
  // A mini-game's own close, the mascot's reset, then the screen's close: as the games write it.
  const std::string heartReset =
      R"(Heart+LogEvent{"time":1798000000900,"frameIdx":60,"eventName":"setState","state":0})";
  // The three lines after the start share one time and frame 60: equal values do not count as
  // going back, and the repeated close is accepted. The fault table has the contrast, a second
  // close at 950 ms and frame 61.
  for (const Scan& scan :
       ScanEverywhere("logver:2\n" + kStart + "\n" + kClose + "\n" + heartReset + "\n" + kClose + "\n")) {
    EXPECT_TRUE(scan.problems.empty()) << scan.problems[0];
  }
}

TEST(LogScannerTest, EachFaultIsOneLineNamingItsLine) {
  struct Case {
    const char* fault;
    std::string text;
    std::string problem;  // a part of the one message expected
    bool leftOut;         // the faulty line's record is not handed on
  };
  const std::string head = "logver:2\n" + kStart + "\n";
  const Case cases[] = {
      {"torn last line", head + kHit + "\n" + kHit.substr(0, 40), "line 4: torn last line", true},
      {"unknown tag", head + R"(Oven+BakeEvent{"time":1798000000500,"frameIdx":40,"eventName":"bake"})" + "\n",
       "line 3: unknown type tag \"Oven+BakeEvent\"", true},
      {"malformed tag", head + R"(Oven BakeEvent{"time":1})" + "\n", "line 3: malformed type tag", true},
      {"no brace", head + "garbage\n", "line 3: no '{'", true},
      {"not JSON", head + R"(Heart+LogEvent{"time":1798000000600,)" + "\n",
       "line 3: the Heart+LogEvent record is not one JSON object", true},
      {"wrong type",
       head +
           R"(SortTheFood+DropEvent{"time":1798000000500,"frameIdx":40,"eventName":"Hit","foodItem":7,"dropZone":"Corn"})" +
           "\n",
       "line 3: SortTheFood+DropEvent: field \"foodItem\" should be string, not the integer 7", true},
      {"a float where an integer is declared",
       head + R"(Heart+LogEvent{"time":1798000000600.5,"frameIdx":41,"eventName":"setState","state":1})" + "\n",
       "field \"time\" should be int64", true},
      {"frameIdx beyond 32 bits",
       head + R"(Heart+LogEvent{"time":1798000000600,"frameIdx":4294967296,"eventName":"setState","state":1})" + "\n",
       "field \"frameIdx\" should be int32", true},
      {"missing field",
       head + R"(SortTheFood+DropEvent{"time":1798000000500,"frameIdx":40,"eventName":"Hit","foodItem":"Corn"})" + "\n",
       "line 3: SortTheFood+DropEvent: field \"dropZone\" is missing", true},
      {"undeclared field",
       head + R"(Heart+LogEvent{"time":1798000000600,"frameIdx":41,"eventName":"setState","state":1,"mood":2})" + "\n",
       "field \"mood\" is not declared for Heart+LogEvent", true},
      {"time going back",
       head + R"(Heart+LogEvent{"time":1797999999999,"frameIdx":41,"eventName":"setState","state":1})" + "\n",
       "line 3: time goes back: 1797999999999 after 1798000000000", false},
      {"frameIdx going back",
       head + R"(Heart+LogEvent{"time":1798000000600,"frameIdx":9,"eventName":"setState","state":1})" + "\n",
       "line 3: frameIdx goes back: 9 after 10", false},
      {"a record after close",
       head + kClose + "\n" + R"(Heart+LogEvent{"time":1798000000950,"frameIdx":61,"eventName":"setState","state":1})" +
           "\n",
       "line 4: the log goes on after the screen's \"close\" (line 3)", false},
      {"two screens' closes",
       head + kClose + "\n" +
           R"(ScreenBase+LogEvent{"time":1798000000950,"frameIdx":61,"eventName":"close","src":"NameTheFood","data":""})" +
           "\n",
       "line 4: a second \"close\"", false},
      {"wrong header", "logver:1\n" + kStart + "\n", "line 1: the header is \"logver:1\"", true},
      {"empty file", "", "empty file", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::vector<Scan> scans = ScanEverywhere(c.text);
    ASSERT_EQ(scans.size(), 2u);
    for (const Scan& scan : scans) {
      // One fault must not set off others, such as missing fields after an unknown tag. When this
      // fails the size is 0 or at least 2, so problems[1] exists whenever it is printed.
      ASSERT_EQ(scan.problems.size(), 1u) << (scan.problems.empty() ? "no problem" : scan.problems[1]);
      // The expected text may be just a part of the message, so some cases leave out the line
      // number.
      EXPECT_NE(scan.problems[0].find(c.problem), std::string::npos) << scan.problems[0];
      EXPECT_EQ(scan.leftOut.size(), c.leftOut ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace plateful
