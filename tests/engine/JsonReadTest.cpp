// Reading records: partial overwrites, skipped members, vectors, malformed text.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Debug.h"
#include "engine/io/Json.h"
#include "tests/engine/JsonTestRecords.h"

namespace engine::testing {
namespace {

// Looks for the fragment anywhere in any skipped message. Callers pass names with their quotation
// marks, so that a short name isn't found inside a longer one.
bool Mentions(const JsonReadResult& result, const std::string& fragment) {
  for (const std::string& s : result.skipped) {
    if (s.find(fragment) != std::string::npos) return true;
  }
  return false;
}

TEST(JsonRead, OverwritesOnlyTheMembersPresentInAnyOrderAndIgnoresUnknownOnes) {
  // The fields get values unlike their defaults, so a reader that reset the record first would be
  // noticed.
  MoveRecord r;
  r.time = 5;
  r.eventName = "kept";
  r.pos = {7, 8, 9};
  const JsonReadResult result =
      Json::Read(R"({"state":1,"future":{"deep":[1,2]},"src":"Apple","frameIdx":42,"pos":{"z":-1}})", r);
  ASSERT_TRUE(result.ok) << result.error;
  // An unknown member such as future isn't reported as skipped; that list is for known members
  // whose value doesn't fit.
  EXPECT_TRUE(result.skipped.empty());
  EXPECT_EQ(r.time, 5);
  EXPECT_EQ(r.eventName, "kept");
  EXPECT_EQ(r.frameIdx, 42);
  EXPECT_EQ(r.src, "Apple");
  EXPECT_EQ(r.state, Mood::Happy);
  EXPECT_EQ(r.pos, Vector3(7, 8, -1));  // a nested object is overwritten member by member too
}

TEST(JsonRead, AMemberOfTheWrongKindIsSkippedWithAMessageAndTheOthersAreRead) {
  // Each row is put at the end of an otherwise good record, so exactly one member is wrong at a
  // time.
  const struct {
    const char* member;
    const char* value;
  } wrong[] = {
      {"time", R"("1712345678901")"},  // a text where a number belongs
      {"time", "1.5"},                 // a fraction for an integer
      {"frameIdx", "3000000000"},      // outside 32 bits
      {"frameIdx", "true"},
      {"eventName", "12"},
      {"src", "null"},
      {"pos", "[1,2,3]"},
      {"value", "1e39"},  // beyond the largest float
      {"value", R"({"x":1})"},
      {"state", "2.0"},
  };
  for (const auto& c : wrong) {
    SCOPED_TRACE(std::string(c.member) + " = " + c.value);
    MoveRecord r;
    r.time = 1;
    r.frameIdx = 2;
    r.eventName = "e";
    r.src = "s";
    r.pos = {1, 1, 1};
    r.value = 3;
    // The values before reading, to check that the wrong member keeps its old value and doesn't
    // fall back to a default.
    const MoveRecord before = r;
    std::string json = std::string(R"({"time":10,"frameIdx":20,"eventName":"n","src":"t",)") +
                       R"("pos":{"x":2,"y":2,"z":2},"value":4,"state":1,)";
    // Because the last duplicate counts, the good value earlier in the text must not show through:
    // with a bad time the field stays 1, not 10.
    json += std::string("\"") + c.member + "\":" + c.value + "}";  // the later duplicate wins
    Debug::StartCapture();
    const JsonReadResult result = Json::Read(json, r);
    // What was captured can still be queried after the capture stops, and stopping before the
    // assertions means a failed one can't leave it running.
    Debug::StopCapture();
    // A skipped member doesn't make the read fail: ok tells only whether the text as a whole could
    // be read.
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.skipped.size(), 1u);
    EXPECT_TRUE(Mentions(result, std::string("\"") + c.member + "\""));
    EXPECT_TRUE(Debug::Captured(LogLevel::Message, c.member));
    const std::string member = c.member;
    EXPECT_EQ(r.time, member == "time" ? before.time : 10);
    EXPECT_EQ(r.frameIdx, member == "frameIdx" ? before.frameIdx : 20);
    EXPECT_EQ(r.eventName, member == "eventName" ? before.eventName : "n");
    EXPECT_EQ(r.src, member == "src" ? before.src : "t");
    EXPECT_EQ(r.pos, member == "pos" ? before.pos : Vector3(2, 2, 2));
    EXPECT_EQ(r.value, member == "value" ? before.value : 4);
    EXPECT_EQ(r.state, member == "state" ? before.state : Mood::Happy);
  }
}

TEST(JsonRead, EnumerationsOutsideTheirTypesRangeAreSkipped) {
  KindsRecord r;
  r.tiny = Tiny::High;
  // Tiny is stored in an int8_t, where 300 would wrap to 44 if it were simply cast. The range
  // check has to come before the conversion.
  const JsonReadResult result = Json::Read(R"({"tiny":300})", r);
  EXPECT_TRUE(Mentions(result, "tiny"));
  EXPECT_EQ(r.tiny, Tiny::High);
  EXPECT_TRUE(Json::Read(R"({"tiny":-1})", r));
  EXPECT_EQ(r.tiny, Tiny::Low);
}

TEST(JsonRead, AVectorIsReplacedByFreshElementsReadFromTheArray) {
  StateRecord s;
  // Three filled elements against two in the text: the list must shrink, and nothing of the old
  // elements may remain in the new ones.
  s.gameStats.resize(3);
  for (StatsRecord& g : s.gameStats) {
    g.typeName = "old";
    g.viewCnt = 99;
    g.itemsExposed = {"x", "y"};
  }
  const JsonReadResult result =
      Json::Read(R"({"gameStats":[{"typeName":"FoodSorter","itemsExposeCnt":[1,2]},{"viewCnt":4}]})", s);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(s.gameStats.size(), 2u);
  EXPECT_EQ(s.gameStats[0].typeName, "FoodSorter");
  EXPECT_EQ(s.gameStats[0].viewCnt, 0);  // a default, not the old element's 99
  EXPECT_TRUE(s.gameStats[0].itemsExposed.empty());
  EXPECT_EQ(s.gameStats[0].itemsExposeCnt, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(s.gameStats[1].typeName, "");
  EXPECT_EQ(s.gameStats[1].viewCnt, 4);

  // An empty array is a value like any other and empties the list, unlike an absent member, which
  // leaves it alone.
  EXPECT_TRUE(Json::Read(R"({"gameStats":[]})", s));
  EXPECT_TRUE(s.gameStats.empty());
}

TEST(JsonRead, ProblemsInsideListsNameTheirPathAndSpareTheRestOfTheList) {
  StateRecord s;
  const JsonReadResult result =
      Json::Read(R"({"gameStats":[{"viewCnt":1},{"viewCnt":"two","itemsExposeCnt":[1,"x",3]}],)"
                 R"("prefs":"loud","playerId":"L2345"})",
                 s);
  ASSERT_TRUE(result.ok);
  // The path is built from member names and indices counted from 0, so [1] is the second element.
  EXPECT_TRUE(Mentions(result, "\"gameStats[1].viewCnt\""));
  EXPECT_TRUE(Mentions(result, "\"gameStats[1].itemsExposeCnt[1]\""));
  EXPECT_TRUE(Mentions(result, "\"prefs\""));
  EXPECT_EQ(result.skipped.size(), 3u);
  ASSERT_EQ(s.gameStats.size(), 2u);
  EXPECT_EQ(s.gameStats[0].viewCnt, 1);
  // A bad element keeps its place with the default 0. Dropping it would shift the 3 to index 1 and
  // break lists that are matched by position.
  EXPECT_EQ(s.gameStats[1].itemsExposeCnt, (std::vector<int32_t>{1, 0, 3}));
  EXPECT_TRUE(s.prefs.music);
  EXPECT_EQ(s.playerId, "L2345");
}

TEST(JsonRead, OptionalTextsAcceptNullAndTexts) {
  StateRecord s;
  ASSERT_TRUE(Json::Read(R"({"language":"SV"})", s));
  EXPECT_EQ(s.language, "SV");
  // For an optional text null is a proper value that clears it. For a plain text, such as src
  // above, null is of the wrong kind and is skipped.
  ASSERT_TRUE(Json::Read(R"({"language":null})", s));
  EXPECT_EQ(s.language, std::nullopt);
}

TEST(JsonRead, MalformedTextIsAnErrorAndLeavesTheRecordAlone) {
  // Balanced brackets 100000 levels deep, placed under a member the record doesn't know: even
  // ignored parts are checked, and a reader that recursed without a limit could run out of stack
  // here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The literals with raw bytes are split because a hex escape takes every hex digit after it:
  // \x01 directly followed by b would become one escape.
  const std::string cases[] = {
      "",
      "   ",
      R"({"playerId":"L2)",       // truncated in a text
      R"({"playerId":"L2345",)",  // truncated after a member
      R"({"playerId":"L2345"} trailing)",
      "garbage",
      R"({'playerId':'L2345'})",
      R"({"playerId":"L2345",})",  // trailing comma
      R"({"playerId":"a)"
      "\x01"
      R"(b"})",  // raw control character in a text
      R"({"playerId":")"
      "\xFF"
      R"("})",  // not UTF-8
      R"({"playerId":1e999})",
      R"([{"playerId":"L2345"}])",  // JSON, but not an object
      "null",
      "{\"nested\":" + deep + "}",
  };
  for (const std::string& text : cases) {
    // Only the first 60 characters are shown, since the deep case is over 200000 long.
    SCOPED_TRACE(text.substr(0, 60));
    StateRecord s;
    s.playerId = "keep";
    const JsonReadResult result = Json::Read(text, s);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // Several texts hold a complete playerId before their error. It must not reach the record, so
    // the whole text has to be checked before the first field is assigned.
    EXPECT_EQ(s.playerId, "keep");
  }
}

}  // namespace
}  // namespace engine::testing
