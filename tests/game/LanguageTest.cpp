// The language table: lookups, the "#" rule, the number rule (also under a decimal-comma
// locale), the info panel text, and the shipped tables read through Language::FromJson.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/io/FieldVisitor.h"
#include "engine/io/Json.h"
#include "engine/io/JsonDocument.h"
#include "game/localization/Language.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/CommaLocale.h"
#include "tests/game/GameTestSupport.h"

namespace plateful::testing {
namespace {

// Capturing starts before the first call so that the check for an empty log covers the seven good
// formats. The one call meant to log an error comes after that check; placed earlier, it would
// make the check fail.
TEST(LanguageFormat, FillsEveryHashOrReportsTheMissingPlaceholder) {
  engine::Debug::SetEchoToStderr(false);
  engine::Debug::StartCapture();
  EXPECT_EQ(Language::Format("# of #", 3), "3 of 3");
  EXPECT_EQ(Language::Format("Player id: #", std::string_view("L2346")), "Player id: L2346");
  // A float is written with up to seven significant digits, so this value keeps five decimals.
  EXPECT_EQ(Language::Format("# s", 66.66667f), "66.66667 s");
  // In float arithmetic the product is about 60.0000038, not 60. Rounded to seven significant
  // digits it is 60.00000, and the zeros after the point are dropped, which leaves "60". Writing
  // the value with more digits would show the tail.
  EXPECT_EQ(Language::Format("# %", 0.6f * 100.0f), "60 %") << "no digits beyond the float's precision";
  EXPECT_EQ(Language::Format("# %", 0.8f * 100.0f), "80 %");
  // An empty argument still counts as a fill: the result is empty, but nothing is logged, unlike a
  // template that has no "#".
  EXPECT_EQ(Language::Format("#", std::string_view("")), "");
  EXPECT_TRUE(engine::Debug::CapturedEntries().empty());

  // Without a "#" the caller gets this fixed text instead of the template, and the log entry
  // quotes the template so that it can be found.
  EXPECT_EQ(Language::Format("none", 3), "FMT ERROR");
  EXPECT_TRUE(engine::Debug::Captured(engine::LogLevel::Error, "Missing # in none"));
  // The checks above are EXPECTs, which do not leave the test on failure, so capture and echo are
  // put back for later tests even then.
  engine::Debug::StopCapture();
  engine::Debug::SetEchoToStderr(true);
}

struct FloatCase {
  float value;
  bool oneDecimalIfBelow100;
  const char* text;
};
// 12.25, 3.25 and 2.5 are exact in binary, so they are true ties and go to the even digit: 12.2,
// 3.2 and 2. 99.96 rounds up to 100.0 and is written "100", while 99.94 stays "99.9". A whole
// result has no ".0", -0.04 loses its minus sign along with its digits, and 1234567 gets neither
// exponent nor grouping.
const FloatCase kFloatCases[] = {
    {99.96f, true, "100"},  {100.4f, true, "100"}, {12.25f, true, "12.2"},     {12.25f, false, "12"},
    {7, true, "7"},         {3.25f, true, "3.2"},  {0.04f, true, "0"},         {-0.04f, true, "0"},
    {-3.56f, true, "-3.6"}, {2.5f, false, "2"},    {1234567, true, "1234567"}, {99.94f, true, "99.9"},
};

// Shared by the two number tests, so the same expected texts hold in the default locale and under
// a decimal comma.
void ExpectFloatTable() {
  for (const FloatCase& c : kFloatCases) {
    EXPECT_EQ(Language::FormatFloat(c.value, c.oneDecimalIfBelow100), c.text)
        << c.value << (c.oneDecimalIfBelow100 ? " (one decimal below 100)" : "");
  }
}

TEST(LanguageFormat, NumbersAreRoundedAndWrittenPlainly) { ExpectFloatTable(); }

TEST(LanguageFormat, NumbersKeepTheirPointUnderADecimalCommaLocale) {
  CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale is installed and localedef could not make one";
  char check[16];
  // Proves that the locale really took effect. If the C library still wrote "3.5", the table below
  // would pass without testing anything.
  std::snprintf(check, sizeof check, "%.1f", 3.5);
  ASSERT_STREQ(check, "3,5") << "the C library does write commas now";
  ExpectFloatTable();
  EXPECT_EQ(Language::Format("# s", 3.5f), "3.5 s");
}

// "Journal" is entered twice with different names, so a lookup shows which entry it took. One food
// group and one verdict are filled in; other ids are left out for the fallback checks.
Language SmallTable() {
  Language table;
  table.screenTexts.push_back({});
  table.screenTexts.back().id = "Journal";
  table.screenTexts.back().prettyName = "first";
  table.screenTexts.push_back({});
  table.screenTexts.back().id = "Journal";
  table.screenTexts.back().prettyName = "second";
  table.foodGroupNameList.push_back({});
  table.foodGroupNameList.back().id = "Carbs";
  table.foodGroupNameList.back().name = "Carbohydrates";
  table.mcPlateVerdictList.push_back({});
  table.mcPlateVerdictList.back().id = "Ok";
  table.mcPlateVerdictList.back().name = "Just right";
  return table;
}

TEST(LanguageLookups, FirstEntryWinsAndMissingOnesFallBack) {
  const Language table = SmallTable();
  EXPECT_EQ(table.GetScreenTexts("Journal").prettyName, "first");
  // An unknown screen gives a record with empty texts, whereas an unknown food group or verdict
  // gives back the id that was asked for.
  const ScreenTexts missing = table.GetScreenTexts("Nowhere");
  EXPECT_EQ(missing.id, "");
  EXPECT_EQ(missing.speechBubbleOnStart, "");
  // Must follow the failed lookup above, since it shows that the lookup left the list at its two
  // entries.
  EXPECT_EQ(table.GetAllScreenTexts().size(), 2u) << "a missing id is not added";
  EXPECT_EQ(table.GetFoodGroupName("Carbs"), "Carbohydrates");
  EXPECT_EQ(table.GetFoodGroupName("VitaminsFibres"), "VitaminsFibres");
  EXPECT_EQ(table.GetMCPlateVerdict("Ok"), "Just right");
  EXPECT_EQ(table.GetMCPlateVerdict("High"), "High");
}

TEST(LanguageFromJson, NeedsJsonAndTheThreeLists) {
  const char* lists = R"("foodGroupNameList": [], "mcPlateVerdictList": [], "screenTexts": [])";
  EXPECT_TRUE(Language::FromJson(std::string("{") + lists + "}"));
  // In turn: no JSON at all, a root that is not an object, a missing list, and a list that has the
  // wrong type.
  const char* bad[] = {
      "not json",
      "[]",
      R"({"mcPlateVerdictList": [], "screenTexts": []})",
      R"({"foodGroupNameList": [], "mcPlateVerdictList": [], "screenTexts": {}})",
  };
  for (const char* text : bad) {
    engine::Result<Language> read = Language::FromJson(text);
    EXPECT_FALSE(read) << text;
    EXPECT_FALSE(read.message().empty()) << text;
  }
  // Members may be absent, both in the table and in a screen entry. In this raw string \n is a
  // JSON escape, which the parser turns into the real line break expected below.
  engine::Result<Language> read = Language::FromJson(
      R"({"foodGroupNameList": [{"id": "Fats", "name": "Fett"}], "mcPlateVerdictList": [],
          "screenTexts": [{"id": "Journal", "journalChapterText": "Line one\nLine two"}],
          "btnNext": "Next", "playXMoreTimesToUnlock": ["One more", "# more"]})");
  ASSERT_TRUE(read) << read.message();
  EXPECT_EQ(read.value().GetFoodGroupName("Fats"), "Fett");
  EXPECT_EQ(read.value().GetScreenTexts("Journal").journalChapterText, "Line one\nLine two");
  EXPECT_EQ(read.value().btnNext, "Next");
  EXPECT_EQ(read.value().playXMoreTimesToUnlock[1], "# more");
}

TEST_F(GameCoreTest, InfoScreenTextLaysOutCreditsAndMakesAPlayerId) {
  Language table;
  table.infoPanelPlayerIdFmt = "Player: #";
  table.infoPanelAboutHeader = "About";
  table.infoPanelInfoText = "Info";
  table.infoPanelCreditList = "Music: A, B & C\nThanks\n\na:b:c";
  const std::string text = table.GetInfoScreenText();
  // Read only after GetInfoScreenText, because that call creates the id.
  const std::string id = GameState::instance().playerId;
  ASSERT_EQ(id.size(), 5u) << "the call makes an id";
  // "Music: A, B & C" has one colon, so it becomes a bold header with items split at the comma and
  // the "&". "Thanks" and "a:b:c" have zero and two colons and are printed as they stand. The
  // empty credit line adds just its two line breaks.
  EXPECT_EQ(text, "<align=center><size=150%>Player: " + id + "\n\nAbout</size>\nInfo\n\n" +
                      "<b>Music</b>\nA\nB\nC\n\n" + "Thanks\n\n" + "\n\n" + "a:b:c\n\n" +
                      "\nApp version: " PLATEFUL_BUILD_VERSION ", " PLATEFUL_ART_SET "</align>");
  // The file is read only once saving has finished; otherwise the id might not be in it yet.
  GameState::WaitUntilSaved();
  EXPECT_NE(ReadFile(GameState::filePath()).find(id), std::string::npos) << "and saves it";
}

// Collects the member names of a record's Describe, in order.
class NameCollector final : public engine::FieldVisitor {
 public:
  std::vector<std::string> names;
  using FieldVisitor::Field;
  void Field(std::string_view n, bool&) override { Note(n); }
  void Field(std::string_view n, int32_t&) override { Note(n); }
  void Field(std::string_view n, int64_t&) override { Note(n); }
  void Field(std::string_view n, float&) override { Note(n); }
  void Field(std::string_view n, double&) override { Note(n); }
  void Field(std::string_view n, std::string&) override { Note(n); }
  void Field(std::string_view n, std::optional<std::string>&) override { Note(n); }
  void Field(std::string_view n, engine::Vector2&) override { Note(n); }
  void Field(std::string_view n, engine::Vector3&) override { Note(n); }
  // Nested records, arrays and pointers are noted by name and not entered, so the list holds just
  // the top-level members, which the test looks up on the document root.
  void Field(std::string_view n, engine::Serializable&) override { Note(n); }
  void Array(std::string_view n, ArrayAccess&) override { Note(n); }
  void Pointer(std::string_view n, PointerAccess&) override { Note(n); }
  bool Enum(std::string_view n, int64_t&, int64_t, int64_t) override {
    Note(n);
    return false;
  }

 private:
  void Note(std::string_view n) { names.emplace_back(n); }
};

// Every text of a table, with the member it came from, for the "#" check.
void CollectTexts(const engine::JsonValue& value, const std::string& where,
                  std::vector<std::pair<std::string, std::string>>& out) {
  // Paths grow on the way down: from an empty start, the second entry of playXMoreTimesToUnlock is
  // reported as ".playXMoreTimesToUnlock[1]".
  if (auto text = value.AsString()) out.emplace_back(where, std::string(*text));
  for (std::size_t i = 0; i < value.elements().size(); ++i) {
    CollectTexts(value.elements()[i], where + "[" + std::to_string(i) + "]", out);
  }
  for (const engine::JsonMember& m : value.members()) CollectTexts(m.value, where + "." + m.name, out);
}

// The parameter is the language code, which names the table's file.
class ShippedTable : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedTable, ReadsThroughFromJsonWithEveryFieldAndEveryPlaceholder) {
  const std::string path = std::string(PLATEFUL_SOURCE_DIR) + "/assets/lang/" + GetParam() + ".json";
  engine::Result<std::string> text = engine::Files::ReadAllText(path);
  if (!text) GTEST_SKIP() << "no table " << path;
  engine::Result<Language> read = Language::FromJson(text.value());
  ASSERT_TRUE(read) << read.message();
  Language table = std::move(read).value();

  // The same text is parsed a second time without Language, giving an independent view of the file
  // to compare with.
  const engine::JsonDocument doc = engine::JsonDocument::Parse(text.value());
  NameCollector fields;
  table.Describe(fields);
  for (const std::string& name : fields.names) {
    EXPECT_NE(doc.root().Member(name), nullptr) << GetParam() << " has no \"" << name << "\"";
  }

  // Every text that carries "#" in the file still carries it after reading, in the same place.
  std::vector<std::pair<std::string, std::string>> texts;
  CollectTexts(doc.root(), "", texts);
  // Writing the table out again yields the same kind of paths as the file, so a text that Language
  // did not read, or put elsewhere, is missing from the second list.
  std::string reread = engine::Json::Write(table);
  const engine::JsonDocument back = engine::JsonDocument::Parse(reread);
  std::vector<std::pair<std::string, std::string>> readTexts;
  CollectTexts(back.root(), "", readTexts);
  // Path and text are stored as a pair, so a text that turns up under another member does not
  // count as kept.
  std::set<std::pair<std::string, std::string>> readSet(readTexts.begin(), readTexts.end());
  int placeholders = 0;
  for (const auto& [where, value] : texts) {
    if (value.find('#') == std::string::npos) continue;
    ++placeholders;
    EXPECT_TRUE(readSet.count({where, value})) << GetParam() << where << " lost its text \"" << value << "\"";
  }
  // Without this, a file with no "#" would pass the loop above unchecked.
  EXPECT_GT(placeholders, 0) << "the tables have format texts";
  // The comparison above goes by JSON names both ways and cannot tell which C++ member holds a
  // text, so the members are looked at directly here.
  for (const std::string* fmt :
       {&table.finalResultAccuracyFmt, &table.resultInfoSecondsFromRecordFmt, &table.resultInfoRecordBeatenBySecondsFmt,
        &table.activatePercentOfDailyNeedFmt, &table.activityDurationFmt, &table.infoPanelPlayerIdFmt}) {
    EXPECT_NE(fmt->find('#'), std::string::npos) << GetParam() << ": " << *fmt;
  }
  // An ASSERT, because the next line reads index 1.
  ASSERT_EQ(table.playXMoreTimesToUnlock.size(), 2u);
  EXPECT_NE(table.playXMoreTimesToUnlock[1].find('#'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tables, ShippedTable, ::testing::Values("en", "sv"));

}  // namespace
}  // namespace plateful::testing
