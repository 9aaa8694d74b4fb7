// The log checks: what a log may hold and what a torn, mixed or reordered one shows, and the
// line reader they share.
#include <gtest/gtest.h>

#include <string>

#include "game/log/LogCheck.h"
#include "game/log/LogLine.h"
#include "game/screens/ScreenBase.h"

namespace plateful::testing {
namespace {

// Feeds hand-built log texts to LogCheck and LogLine and compares what they report with what each
// text holds. Screen() builds one record line, the type tag directly followed by compact JSON, and
// leaves out the line end; the tests add the "logver:2" header and the line ends themselves, so a
// case can drop, cut or join them. The event name goes in unescaped and must need no JSON
// escaping.
std::string Screen(int64_t time, int frame, const char* event) {
  return R"(ScreenBase+LogEvent{"time":)" + std::to_string(time) + R"(,"frameIdx":)" + std::to_string(frame) +
         R"(,"eventName":")" + event + R"(","src":"NameTheFood","data":""})";
}

// A time or frame equal to the one before passes, as the two closes with time 300 and frame 9
// show; time 99 after 100, or frame 4 after 5, does not.
TEST(LogCheckTest, EachKindOfDamageIsFoundAndNamedAtItsLine) {
  const std::string start = Screen(100, 5, "start") + "\n";
  const std::string close = Screen(300, 9, "close") + "\n";
  const struct {
    const char* name;
    // The cuts are at fixed columns: the first 30 characters of a record end right after
    // "time":300, the first 40 inside the member name frameIdx.
    std::string text;
    bool allowTorn;
    const char* problem;  // "" for a log that passes
    int line;
  } cases[] = {
      {"whole", "logver:2\n" + start + close, false, "", 0},
      {"a mini-game's two closes in one frame", "logver:2\n" + start + close + close, false, "", 0},
      {"torn end, allowed", "logver:2\n" + start + Screen(300, 9, "close").substr(0, 30), true, "", 0},
      {"torn end, not allowed", "logver:2\n" + start + "Screen", false, "no line end", 3},
      {"empty", "", true, "empty file", 1},
      {"no header", start + close, false, "no header", 1},
      {"a torn record inside", "logver:2\n" + Screen(100, 5, "start").substr(0, 40) + "\n" + close, false,
       "ScreenBase+LogEvent", 2},
      {"two records on one line", "logver:2\n" + Screen(100, 5, "a") + Screen(101, 5, "b") + "\n", false,
       "ScreenBase+LogEvent", 2},
      {"unknown tag", "logver:2\nNoSuch+Event{\"time\":1}\n", false, "unknown type tag \"NoSuch+Event\"", 2},
      {"no JSON", "logver:2\njust text\n", false, "no record", 2},
      {"a member of the wrong kind", "logver:2\n" + Screen(100, 5, "start").replace(40, 3, "\"x\"") + "\n", false,
       "ScreenBase+LogEvent", 2},
      {"time goes back", "logver:2\n" + start + Screen(99, 6, "tap") + "\n", false, "time goes back", 3},
      {"frame goes back", "logver:2\n" + start + Screen(100, 4, "tap") + "\n", false, "frameIdx goes back", 3},
      {"two screens' closes", "logver:2\n" + start + close + Screen(400, 12, "close") + "\n", false,
       "a second \"close\"", 4},
      {"three closes in a frame", "logver:2\n" + start + close + close + close, false, "a second \"close\"", 5},
      {"a record after the close", "logver:2\n" + start + close + Screen(400, 12, "tap") + "\n", false,
       "goes on after the screen's \"close\" (line 3)", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCheck::Options options;
    options.allowTornLastLine = c.allowTorn;
    const LogCheck::Report report = LogCheck::CheckText(c.text, "x.log", options);
    if (!*c.problem) {
      EXPECT_TRUE(report.ok()) << (report.problems.empty() ? "" : report.problems[0]);
      continue;
    }
    // The checks below index problems[0], so an empty list has to end the test here.
    ASSERT_FALSE(report.problems.empty());
    // rfind with position 0 is a starts-with test, here for a text such as "x.log:3: "; only the
    // first problem is looked at.
    EXPECT_EQ(report.problems[0].rfind("x.log:" + std::to_string(c.line) + ": ", 0), 0u) << report.problems[0];
    EXPECT_NE(report.problems[0].find(c.problem), std::string::npos) << report.problems[0];
  }
}

TEST(LogCheckTest, TheReaderFillsTheRecordOfTheTagAndCountsFollow) {
  const engine::Result<LogLine> line = LogLine::Parse(Screen(1712345678901, 42, "close"));
  ASSERT_TRUE(line) << line.message();
  EXPECT_EQ(line.value().tag, "ScreenBase+LogEvent");
  const auto* event = dynamic_cast<const ScreenBase::LogEvent*>(line.value().record.get());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->time, 1712345678901);
  EXPECT_EQ(event->frameIdx, 42);
  EXPECT_EQ(event->eventName, "close");
  EXPECT_EQ(event->src, "NameTheFood");

  // The header does not count as a record, and the text ends with a line end, so no torn last line
  // is reported.
  const LogCheck::Report report =
      LogCheck::CheckText("logver:2\n" + Screen(1, 1, "start") + "\n" + Screen(2, 2, "close") + "\n", "y.log", {});
  EXPECT_EQ(report.records, 2);
  EXPECT_EQ(report.closes, 1);
  EXPECT_FALSE(report.tornLastLine);
}

}  // namespace
}  // namespace plateful::testing
