// Reading a log file back: the header skipped, records up to the screen's "close", the result
// seen before it, and each kind of bad line — the ones that fail the file and the two that do
// not (a torn last line, a record type of a newer build).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/log/LogReader.h"
#include "game/screens/ScreenBase.h"
#include "game/widgets/Heart.h"
#include "tests/game/GameTestSupport.h"

namespace plateful::testing {
namespace {

// Each record line is a type tag with its JSON object directly behind it. The record times rise
// from 10 to 40, so a case can chain these lines in a believable order.
const std::string kHeader = "logver:2";
const std::string kStart =
    R"(ScreenBase+LogEvent{"time":10,"frameIdx":1,"eventName":"start","src":"FoodSorter","data":""})";
const std::string kHappy = R"(Heart+LogEvent{"time":20,"frameIdx":2,"eventName":"setState","state":1})";
const std::string kResult =
    R"(ScreenBase+LogEvent{"time":30,"frameIdx":3,"eventName":"result","src":"FoodSorter","data":"{}"})";
const std::string kClose =
    R"(ScreenBase+LogEvent{"time":40,"frameIdx":4,"eventName":"close","src":"FoodSorter","data":""})";

class LogReaderTest : public GameCoreTest {};

TEST_F(LogReaderTest, WhatEachLogReadsAs) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    // An empty list doubles as the failure mark, so a row cannot express a log that reads
    // successfully but holds no records.
    std::vector<std::string> events;  // "" when the file fails
    bool hasResult = false;
    bool closed = false;
    // The torn case keeps 40 characters of kResult: 20 up to and including the brace, 10 for the
    // time and 10 for "frameIdx", so its JSON stops before the colon.
    bool torn = false;
    int unknown = 0;
  };
  // Rows are filled by position and omitted trailing fields keep their defaults, so a new field
  // belongs at the end of Case.
  const Case cases[] = {
      {"closed normally: the close and what follows are not loaded",
       {kHeader, kStart, kHappy, kClose, kResult},
       {"start", "setState"},
       false,
       true},
      {"a result before the close", {kHeader, kStart, kResult, kClose}, {"start", "result"}, true, true},
      {"no close (the screen was still open)", {kHeader, kStart, kHappy, ""}, {"start", "setState"}},
      {"a kill tore the last line",
       {kHeader, kStart, kHappy, kResult.substr(0, 40)},
       {"start", "setState"},
       false,
       false,
       true},
      {"a record type of a newer build",
       {kHeader, kStart, R"(FutureGame+FutureEvent{"time":15,"frameIdx":1,"eventName":"plate"})", kHappy},
       {"start", "setState"},
       false,
       false,
       false,
       1},
      {"only the header", {kHeader}, {}},
      {"empty", {}, {}},
      {"a line without '{' inside the file", {kHeader, kStart, "garbage", kHappy}, {}},
      {"unreadable JSON inside the file", {kHeader, kStart, "Heart+LogEvent{\"time\":", kHappy}, {}},
      {"a tag that is no record type's name", {kHeader, kStart, R"(Not a tag{"time":1})", kHappy}, {}},
      {"only a torn line", {kHeader, kStart.substr(0, 30)}, {}},
  };
  for (const Case& c : cases) {
    engine::Result<LogReader::Contents> read = LogReader::Parse(c.lines, "test.log");
    // A failed read has no contents to compare, so the loop moves on before value() is reached.
    if (c.events.empty()) {
      EXPECT_FALSE(read) << c.name;
      continue;
    }
    // This assertion ends the whole test, leaving later rows unchecked, while the EXPECT lines
    // below let the loop go on.
    ASSERT_TRUE(read) << c.name << ": " << read.message();
    std::vector<std::string> names;
    for (const auto& e : read.value().events) names.push_back(e->eventName);
    EXPECT_EQ(names, c.events) << c.name;
    // In the first row kResult stands after kClose, so the flag must stay false although the lines
    // contain a result.
    EXPECT_EQ(read.value().hasResult, c.hasResult) << c.name;
    EXPECT_EQ(read.value().closed, c.closed) << c.name;
    EXPECT_EQ(read.value().tornLastLine, c.torn) << c.name;
    EXPECT_EQ(read.value().unknownTagLines, c.unknown) << c.name;
  }
}

TEST_F(LogReaderTest, RecordsComeBackTypedWithTheirValuesAndFailuresSayWhere) {
  engine::Result<LogReader::Contents> read = LogReader::Parse({kHeader, kStart, kHappy}, "test.log");
  ASSERT_TRUE(read);
  // The list holds base-class records; the cast gives null unless the tag produced this exact kind
  // of record. The pointer is borrowed from read, which must outlive it.
  const auto* start = dynamic_cast<const ScreenBase::LogEvent*>(read.value().events[0].get());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->src, "FoodSorter");
  EXPECT_EQ(start->time, 10);
  const auto* face = dynamic_cast<const Heart::LogEvent*>(read.value().events[1].get());
  ASSERT_NE(face, nullptr);
  // kHappy stores the state as the number 1, which must come back as this enum value.
  EXPECT_EQ(face->state, Heart::State::Happy);
  EXPECT_EQ(face->frameIdx, 2);

  engine::Result<LogReader::Contents> bad = LogReader::Parse({kHeader, kStart, "garbage", kHappy}, "test.log");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.message().find("test.log line 3"), std::string::npos) << bad.message();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "test.log line 3"));
  EXPECT_FALSE(LogReader::Read(temp.path().string() + "/missing.log"));
}

}  // namespace
}  // namespace plateful::testing
