// The document reader: members, arrays, typed getters and turning values back into text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/io/JsonDocument.h"

namespace engine {
namespace {

TEST(JsonDocument, GivesMembersElementsAndTheirTextBack) {
  const JsonDocument doc = JsonDocument::Parse(R"(
    {"title": "Smörgås", "chapters": [ {"id": 1, "text": "a\nb"}, {"id": 2.50} ], "none": null})");
  ASSERT_TRUE(doc.ok()) << doc.error();
  const JsonValue& root = doc.root();
  ASSERT_TRUE(root.isObject());
  EXPECT_EQ(root.Member("title")->AsString(), "Smörgås");
  EXPECT_TRUE(root.Member("none")->isNull());
  EXPECT_EQ(root.Member("missing"), nullptr);

  const JsonValue* chapters = root.Member("chapters");
  ASSERT_NE(chapters, nullptr);
  ASSERT_EQ(chapters->size(), 2u);
  std::vector<std::string> texts;
  // ToText turns any value in the tree back into JSON, not just the root. The spacing of the
  // source is dropped, but 2.50 keeps its last zero because fractions stay as written.
  for (const JsonValue& chapter : chapters->elements()) texts.push_back(chapter.ToText());
  EXPECT_EQ(texts, (std::vector<std::string>{R"({"id":1,"text":"a\nb"})", R"({"id":2.50})"}));
  // An index past the end gives null, as a missing member name does, so callers can test the
  // pointer instead of the size.
  EXPECT_EQ(chapters->At(2), nullptr);
  EXPECT_EQ(chapters->At(1)->ToText(JsonStyle::Indented), "{\n    \"id\": 2.50\n}");

  std::vector<std::string> names;
  for (const JsonMember& m : root.members()) names.push_back(m.name);
  // Members come in the order of the text; sorted by name, chapters would be first.
  EXPECT_EQ(names, (std::vector<std::string>{"title", "chapters", "none"}));
}

TEST(JsonDocument, TypedGettersAnswerOnlyForTheirKindAndRange) {
  // The numbers sit on the edges of the getters' ranges: -2147483649 is one below the smallest
  // int32, 9223372036854775807 is the largest int64, and 1e39 fits a double but not a float. A
  // getter that cannot give the value answers nullopt instead of a rounded or wrapped one.
  const JsonDocument doc = JsonDocument::Parse(
      R"([7, -2147483649, 9223372036854775807, 18446744073709551615, 0.5, 1e39, "7", true, null,
          "\u00e5\ud83c\udf4c"])");
  ASSERT_TRUE(doc.ok()) << doc.error();
  const JsonValue& a = doc.root();
  EXPECT_EQ(a.At(0)->AsInt32(), 7);
  // An integer may be read as a float, but not as a bool on the next line: a number is never taken
  // as true or false.
  EXPECT_EQ(a.At(0)->AsFloat(), 7.0f);
  EXPECT_EQ(a.At(0)->AsBool(), std::nullopt);
  EXPECT_EQ(a.At(1)->AsInt32(), std::nullopt);
  EXPECT_EQ(a.At(1)->AsInt64(), -2147483649);
  EXPECT_EQ(a.At(2)->AsInt64(), INT64_MAX);
  EXPECT_EQ(a.At(3)->AsInt64(), std::nullopt);  // above int64, kept as text
  EXPECT_EQ(a.At(3)->ToText(), "18446744073709551615");
  EXPECT_EQ(a.At(4)->AsInt64(), std::nullopt);
  EXPECT_EQ(a.At(4)->AsDouble(), 0.5);
  EXPECT_EQ(a.At(5)->AsFloat(), std::nullopt);  // beyond float
  EXPECT_EQ(a.At(5)->AsDouble(), 1e39);
  // A text made of digits stays a text; the getters don't parse it into a number.
  EXPECT_EQ(a.At(6)->AsInt32(), std::nullopt);
  EXPECT_EQ(a.At(6)->AsString(), "7");
  EXPECT_EQ(a.At(7)->AsBool(), true);
  EXPECT_EQ(a.At(8)->AsString(), std::nullopt);
  // The escapes D83C and DF4C are two halves of one character and must be joined: 0x10000 + (0x3C
  // << 10) + 0x34C = 0x1F34C, the banana.
  EXPECT_EQ(a.At(9)->AsString(), "å🍌");
  EXPECT_EQ(a.Member("x"), nullptr);  // not an object
}

TEST(JsonDocument, ARepeatedMemberNameReadsAsItsLastValue) {
  const JsonDocument doc = JsonDocument::Parse(R"({"a":1,"a":2})");
  ASSERT_TRUE(doc.ok());
  EXPECT_EQ(doc.root().Member("a")->AsInt32(), 2);
}

TEST(JsonDocument, MalformedTextGivesAnErrorWithANullRoot) {
  // Each text breaks in its own way: cut after a colon, an open array, a cut literal, a missing
  // colon, an open text, and a second value after the first.
  for (const char* text : {"{\"a\":", "[1,2", "tru", "{\"a\" 1}", "\"open", "1 2"}) {
    SCOPED_TRACE(text);
    const JsonDocument doc = JsonDocument::Parse(text);
    EXPECT_FALSE(doc.ok());
    EXPECT_FALSE(doc.error().empty());
    // The root can be asked for even after a failure, and reads as null.
    EXPECT_TRUE(doc.root().isNull());
  }
  const std::string tooDeep(JsonDocument::kMaxDepth + 1, '[');
  // The brackets are balanced, so depth is the only thing that can make this text fail.
  const JsonDocument deep = JsonDocument::Parse(tooDeep + std::string(tooDeep.size(), ']'));
  EXPECT_NE(deep.error().find("nesting"), std::string::npos) << deep.error();
  const std::string deepest(JsonDocument::kMaxDepth, '[');
  // The limit itself is still allowed: kMaxDepth levels are read, one more is refused.
  EXPECT_TRUE(JsonDocument::Parse(deepest + std::string(deepest.size(), ']')).ok());
}

// What the reader keeps of a text: integers of 64 bits in their shortest form, longer ones and
// fractions as written; escapes and surrogate pairs unescaped; a byte order mark skipped. Numbers
// too large for a double are refused (too small ones read as zero), as is invalid UTF-8.
TEST(JsonDocument, KeepsNumbersAndTextsAsTheyReadAndRefusesWhatIsNotStrictJson) {
  // Each row pairs an input with the compact text expected back. For example 18446744073709551616,
  // one above the largest unsigned 64-bit integer, must return digit for digit and not as a
  // rounded double.
  const struct {
    std::string text;
    const char* compact;  // null: refused
  } cases[] = {
      {"[-0, 0, 12, -9223372036854775808, 18446744073709551615]", "[0,0,12,-9223372036854775808,18446744073709551615]"},
      {"[18446744073709551616, -9223372036854775809, 1.50, 2E+3]",
       "[18446744073709551616,-9223372036854775809,1.50,2E+3]"},
      {"[1e-400, 1.7976931348623157e308]", "[1e-400,1.7976931348623157e308]"},
      {"[1e400]", nullptr},
      {"[-1.8e308]", nullptr},
      {R"(["\u00e5\uD83C\uDF4C\/\t"])", "[\"\xC3\xA5\xF0\x9F\x8D\x8C/\\t\"]"},
      {"\xEF\xBB\xBF {\"a\" : [ ] }", "{\"a\":[]}"},
      {R"(["\uDC00"])", nullptr},
      {R"(["\uD800x"])", nullptr},
      {"[\"\xC0\xAF\"]", nullptr},      // an overlong form
      {"[\"\xED\xA0\x80\"]", nullptr},  // an encoded surrogate
      {"[\"a\tb\"]", nullptr},          // an unescaped control character
      {"[01]", nullptr},
      {"[1.]", nullptr},
      {"[.5]", nullptr},
      {"[+1]", nullptr},
      {"[1,]", nullptr},
      {"{\"a\":1,}", nullptr},
      {"", nullptr},
      {"nul", nullptr},
      {"\xEF\xBB", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const JsonDocument doc = JsonDocument::Parse(c.text);
    if (!c.compact) {
      EXPECT_FALSE(doc.ok());
      EXPECT_FALSE(doc.error().empty());
      continue;
    }
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.root().ToText(), c.compact);
  }
  EXPECT_NE(JsonDocument::Parse("{\n  \"a\": tru }").error().find("line 2"), std::string::npos);
}

// Random edits of valid texts, judged by a second strict reader: every text it accepts is read
// to the same values, and every text it refuses is refused.
TEST(JsonDocument, AgreesWithAnotherStrictReaderOnEditedTexts) {
  const std::vector<std::string> seeds = {
      R"({"name": "Sm\u00f6rg\u00e5s", "list": [1, -2.5e-3, true, false, null, {"x": [[]]}], "e": ""})",
      R"(["\"\\\/\b\f\n\r\t\u0041\uD83C\uDF4C", ")"
      "\xC3\xA5\xE2\x82\xAC\xF0\x9F\x8D\x8C"
      R"(", 0, 10, 1E5])",
      "\xEF\xBB\xBF{\"a\":{\"b\":[1.25,2,3]},\"c\":-0.0,\"d\":1e308}",
  };
  // The edits draw on JSON's own punctuation, digits, the letters of its literals and escapes, and
  // pieces of UTF-8 sequences. Many edited texts thus stay close to valid, where two readers are
  // most likely to differ.
  const std::string bytes = "{}[]\",:\\/-+.eE0123456789tfnulrsuDdCc \t\n\x01\x7f\xc3\xa5\xed\xa0\xf0\x9f\xef\xbb\xbf";
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(8259);
  int disagreements = 0;
  for (int i = 0; i < 30000; ++i) {
    std::string text = seeds[random() % seeds.size()];
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
      // The position may be one past the last byte. An insertion there appends, while overwriting
      // and erasing check for it and do nothing.
      const std::size_t at = random() % (text.size() + 1);
      const char b = bytes[random() % bytes.size()];
      switch (random() % 3) {
        case 0:
          if (at < text.size()) text[at] = b;
          break;
        case 1:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), b);
          break;
        default:
          if (at < text.size()) text.erase(at, 1);
      }
    }
    const JsonDocument doc = JsonDocument::Parse(text);
    // accept only reports whether the text is valid and doesn't throw, so parse below is reached
    // only for texts already accepted.
    const bool accepted = nlohmann::json::accept(text);
    bool same = doc.ok() == accepted;
    // Values are compared, not texts, so a different spelling of the same number or other spacing
    // is no disagreement.
    if (same && accepted) same = nlohmann::json::parse(doc.root().ToText()) == nlohmann::json::parse(text);
    // The counter rises for each disagreement, but only the first ten are printed, which keeps a
    // badly broken reader from flooding the log.
    if (!same && disagreements++ < 10) {
      ADD_FAILURE() << (doc.ok() ? "read" : "refused (" + doc.error() + ")") << ": " << text;
    }
  }
  EXPECT_EQ(disagreements, 0);
}

}  // namespace
}  // namespace engine
