// Writing records: member order, the number and text forms, the two layouts.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/io/Debug.h"
#include "engine/io/Json.h"
#include "engine/io/SerializableRegistry.h"
#include "tests/engine/JsonTestRecords.h"

namespace engine::testing {
namespace {

using namespace std::string_literals;

struct FloatHolder : Serializable {
  float f = 0;
  void Describe(FieldVisitor& v) override { v.Field("f", f); }
};

struct DoubleHolder : Serializable {
  double d = 0;
  void Describe(FieldVisitor& v) override { v.Field("d", d); }
};

struct TextHolder : Serializable {
  std::string text;
  void Describe(FieldVisitor& v) override { v.Field("text", text); }
};

TEST(JsonWrite, CompactRecordHasBaseFieldsFirstThenOwnFieldsInDeclarationOrder) {
  MoveRecord r;
  r.time = 1712345678901;
  r.frameIdx = 5120;
  r.eventName = "dragMove";
  r.src = "Banana";
  r.pos = {1, 2.5f, -3};
  r.value = 2.0f / 3.0f * 100.0f;
  r.state = Mood::Sad;
  // The order comes from Describe, base fields before src. The computed float needs only seven
  // digits, 66.66667, to be told from its neighbours.
  EXPECT_EQ(Json::Write(r), R"({"time":1712345678901,"frameIdx":5120,"eventName":"dragMove","src":"Banana",)"
                            R"("pos":{"x":1,"y":2.5,"z":-3},"value":66.66667,"state":2})");
}

TEST(JsonWrite, IndentedLayoutUsesFourSpacesAndWritesEmptyContainersInline) {
  StateRecord s;
  s.playerId = "L2345";
  // The second element's lists stay empty, to show [] on one line beside the filled lists of the
  // first.
  s.gameStats.resize(2);
  s.gameStats[0].typeName = "FoodSorter";
  s.gameStats[0].itemsExposed = {"Banana"};
  s.gameStats[0].itemsExposeCnt = {3};
  s.gameStats[1].typeName = "SugarRush";
  s.prefs.sfx = false;
  EXPECT_EQ(Json::Write(s, JsonStyle::Indented), R"({
    "playerId": "L2345",
    "gameStats": [
        {
            "typeName": "FoodSorter",
            "viewCnt": 0,
            "activeDurSec": 0,
            "itemsExposed": [
                "Banana"
            ],
            "itemsExposeCnt": [
                3
            ]
        },
        {
            "typeName": "SugarRush",
            "viewCnt": 0,
            "activeDurSec": 0,
            "itemsExposed": [],
            "itemsExposeCnt": []
        }
    ],
    "prefs": {
        "music": true,
        "sfx": false
    },
    "language": null
})");
}

TEST(JsonWrite, FloatsUseTheShortestTextThatReadsBackBitExact) {
  // The shorter of the plain and exponent forms is expected: 1e10 instead of 10000000000, but
  // 16777216 instead of 1.6777216e7. Negative zero is written -0.0, since -0 would read as the
  // integer 0 and lose its sign. The smallest subnormal is about 1.4e-45, yet 1e-45 is enough to
  // read back the same bits.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {2.0f / 3.0f * 100.0f, "66.66667"},
      {FLT_MAX, "3.4028235e38"},
      {-FLT_MAX, "-3.4028235e38"},
      {0.1f, "0.1"},
      {-0.0f, "-0.0"},
      {0.0f, "0"},
      {FLT_MIN, "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {3.0e-40f, "3e-40"},  // another subnormal
      {1e10f, "1e10"},
      {16777216.0f, "16777216"},
      {1e-7f, "1e-7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FloatHolder written;
    written.f = c.value;
    const std::string json = Json::Write(written);
    EXPECT_EQ(json, std::string(R"({"f":)") + c.text + "}");
    FloatHolder read;
    // Starting from another value shows that the read really assigned the field; with the default
    // of 0 the zero case would pass without it.
    read.f = 12345;
    ASSERT_TRUE(Json::Read(json, read));
    // The bits are compared because 0.0 and -0.0 are equal as numbers.
    EXPECT_EQ(std::bit_cast<uint32_t>(read.f), std::bit_cast<uint32_t>(c.value));
  }
}

TEST(JsonWrite, DoublesRoundTripBitExact) {
  // The list holds the extremes as well: the largest magnitude, the smallest normal value, the
  // smallest subnormal 5e-324, and negative zero, whose sign only the comparison of bits can see.
  for (double value : {0.1, 1e300, -DBL_MAX, DBL_MIN, 5e-324, -0.0, 1.0 / 3.0}) {
    SCOPED_TRACE(value);
    DoubleHolder written;
    written.d = value;
    DoubleHolder read;
    ASSERT_TRUE(Json::Read(Json::Write(written), read));
    EXPECT_EQ(std::bit_cast<uint64_t>(read.d), std::bit_cast<uint64_t>(value));
  }
  DoubleHolder tenth;
  tenth.d = 0.1;
  EXPECT_EQ(Json::Write(tenth), R"({"d":0.1})");
}

TEST(JsonWrite, NonFiniteNumbersAreWrittenAsNullAndReadingNullKeepsTheField) {
  // JSON has no notation for NaN or the infinities, so null stands in for them and the text stays
  // valid.
  for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
    FloatHolder written;
    written.f = value;
    const std::string json = Json::Write(written);
    EXPECT_EQ(json, R"({"f":null})");
    FloatHolder read;
    read.f = 7;
    const JsonReadResult result = Json::Read(json, read);
    EXPECT_TRUE(result.ok);
    // The original value is lost in writing. Reading reports the null as skipped and leaves the 7
    // as it was, without turning it into 0.
    EXPECT_EQ(read.f, 7);
    ASSERT_EQ(result.skipped.size(), 1u);
    EXPECT_NE(result.skipped[0].find("\"f\""), std::string::npos);
  }
}

TEST(JsonWrite, SixtyFourBitIntegersAreExact) {
  // A double holds whole numbers exactly only up to 2^53. Passed through one, the largest value
  // here would end in 808 instead of 807.
  for (int64_t value : {int64_t{1712345678901}, std::numeric_limits<int64_t>::max(),
                        std::numeric_limits<int64_t>::min(), int64_t{-1}}) {
    StampRecord written;
    written.time = value;
    const std::string json = Json::Write(written);
    // The comma after the number makes sure all its digits were matched; it is there because
    // frameIdx follows time.
    EXPECT_NE(json.find("\"time\":" + std::to_string(value) + ","), std::string::npos) << json;
    StampRecord read;
    ASSERT_TRUE(Json::Read(json, read));
    EXPECT_EQ(read.time, value);
  }
}

TEST(JsonWrite, TextsAreEscapedOntoOneLineAndReadBackUnchanged) {
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"two\nlines", R"("two\nlines")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {R"(C:\logs\)", R"("C:\\logs\\")"},
      {"tab\tcr\rbs\bff\f", R"("tab\tcr\rbs\bff\f")"},
      {"nul\0one\x01 esc\x1b del\x7f"s, R"("nul\u0000one\u0001 esc\u001b del\u007f")"},
      {"Smörgås på äng", "\"Smörgås på äng\""},
      {"emoji 🍌 and ½", "\"emoji 🍌 and ½\""},
      {"/slash stays", "\"/slash stays\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    TextHolder written;
    written.text = c.text;
    const std::string json = Json::Write(written);
    EXPECT_EQ(json, R"({"text":)" + c.written + "}");
    // A record has to fit on one line, so a line break in a text may appear only in its escaped
    // form.
    EXPECT_EQ(json.find('\n'), std::string::npos);
    TextHolder read;
    ASSERT_TRUE(Json::Read(json, read));
    EXPECT_EQ(read.text, c.text);
  }
}

TEST(JsonWrite, InvalidUtf8IsReplacedSoTheFileStaysReadable) {
  // A truncated sequence, a stray continuation byte, an overlong "/" and a UTF-16 surrogate.
  TextHolder written;
  // The literal is split so that the letters b, c, d and e, which are also hex digits, aren't
  // taken into the escapes before them.
  written.text =
      "a\xC3"
      "b\x80"
      "c\xC0\xAF"
      "d\xED\xA0\x80"
      "e";
  const std::string json = Json::Write(written);
  TextHolder read;
  ASSERT_TRUE(Json::Read(json, read)) << json;
  // Each invalid byte gets its own replacement character: one for C3, one for 80, two for C0 AF
  // and three for ED A0 80. The letters between them survive, so no valid byte is swallowed with a
  // broken sequence.
  EXPECT_EQ(read.text, "a\uFFFDb\uFFFDc\uFFFD\uFFFDd\uFFFD\uFFFD\uFFFDe");
}

TEST(JsonWrite, EveryFieldKindRoundTrips) {
  // The values differ from the defaults of the record read into, so a field kind that was silently
  // skipped would show up in the comparisons.
  KindsRecord written;
  written.ratio = 0.25;
  written.offset = {-1.5f, 2};
  written.tiny = Tiny::High;
  written.flags.assign(3, true);
  written.flags[1] = false;
  written.points = {{1, 2}, {3, 4}};
  // The empty inner list must keep its place, or the third row would move up to second.
  written.grid = {{1, 2}, {}, {3}};
  written.notes = {"a", std::nullopt};
  const std::string json = Json::Write(written);
  EXPECT_EQ(json, R"({"ratio":0.25,"offset":{"x":-1.5,"y":2},"tiny":1,"flags":[true,false,true],)"
                  R"("points":[{"x":1,"y":2},{"x":3,"y":4}],"grid":[[1,2],[],[3]],"notes":["a",null]})");
  KindsRecord read;
  ASSERT_TRUE(Json::Read(json, read));
  EXPECT_EQ(read.ratio, written.ratio);
  EXPECT_EQ(read.offset, written.offset);
  EXPECT_EQ(read.tiny, written.tiny);
  EXPECT_EQ(read.flags, written.flags);
  EXPECT_EQ(read.points, written.points);
  EXPECT_EQ(read.grid, written.grid);
  EXPECT_EQ(read.notes, written.notes);
}

// Registers the names that stand for types in the text, before each test. SetUp runs once per
// test, so the same names are registered again within one process. StampRecord is registered
// although it isn't a Shape, to give a known name that doesn't fit the member.
class JsonPolymorphic : public ::testing::Test {
 protected:
  void SetUp() override {
    SerializableRegistry::Register<Circle>("Circle");
    SerializableRegistry::Register<Square>("Square");
    SerializableRegistry::Register<StampRecord>("Stamp");
  }
};

TEST_F(JsonPolymorphic, PointersRoundTripWithTheirDynamicType) {
  Drawing written;
  auto circle = std::make_unique<Circle>();
  circle->label = "sun";
  circle->radius = 2;
  written.main = std::move(circle);
  written.more.push_back(std::make_unique<Square>());
  written.more.push_back(nullptr);
  const std::string json = Json::Write(written);
  // A pointer is written as an object with the registered name under type and the fields under
  // value, because the declared type Shape alone couldn't tell a reader what to create. A null
  // pointer is a bare null.
  EXPECT_EQ(json, R"({"main":{"type":"Circle","value":{"label":"sun","radius":2}},)"
                  R"("more":[{"type":"Square","value":{"label":"","side":0}},null]})");
  Drawing read;
  ASSERT_TRUE(Json::Read(json, read));
  // The member is only a Shape pointer, so the cast succeeds only if reading created a real
  // Circle.
  auto* readCircle = dynamic_cast<Circle*>(read.main.get());
  ASSERT_NE(readCircle, nullptr);
  EXPECT_EQ(readCircle->label, "sun");
  EXPECT_EQ(readCircle->radius, 2);
  ASSERT_EQ(read.more.size(), 2u);
  EXPECT_NE(dynamic_cast<Square*>(read.more[0].get()), nullptr);
  EXPECT_EQ(read.more[1], nullptr);
}

TEST_F(JsonPolymorphic, UnknownOrUnfittingTypesAreSkippedAndUnregisteredOnesWrittenAsNull) {
  Drawing read;
  // A shape already in place shows that a refused type leaves the old object alone and doesn't
  // clear the pointer.
  read.main = std::make_unique<Circle>();
  const JsonReadResult unknown = Json::Read(R"({"main":{"type":"Hexagon","value":{}}})", read);
  EXPECT_TRUE(unknown.ok);
  ASSERT_EQ(unknown.skipped.size(), 1u);
  EXPECT_NE(unknown.skipped[0].find("Hexagon"), std::string::npos);
  EXPECT_NE(dynamic_cast<Circle*>(read.main.get()), nullptr);

  // Stamp can be found in the registry, so this passes the name lookup and is refused only because
  // the created type is no Shape.
  const JsonReadResult unfitting = Json::Read(R"({"main":{"type":"Stamp","value":{}}})", read);
  ASSERT_EQ(unfitting.skipped.size(), 1u);
  EXPECT_NE(dynamic_cast<Circle*>(read.main.get()), nullptr);

  // Null is a valid value for a pointer: the Circle that outlived both refusals is now released.
  EXPECT_TRUE(Json::Read(R"({"main":null})", read));
  EXPECT_EQ(read.main, nullptr);

  Debug::StartCapture();
  Drawing odd;
  odd.main = std::make_unique<Unregistered>();
  // With no name to write, the shape becomes null and the text stays readable. Its content is
  // lost, which is why this is logged as an error and not as a mere message.
  EXPECT_EQ(Json::Write(odd), R"({"main":null,"more":[]})");
  EXPECT_TRUE(Debug::Captured(LogLevel::Error, "not registered"));
  Debug::StopCapture();
}

}  // namespace
}  // namespace engine::testing
