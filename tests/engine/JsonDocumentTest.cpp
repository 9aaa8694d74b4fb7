// The document reader: members, arrays, typed getters and turning values back into text.
#include <gtest/gtest.h>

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
  for (const JsonValue& chapter : chapters->elements()) texts.push_back(chapter.ToText());
  EXPECT_EQ(texts, (std::vector<std::string>{R"({"id":1,"text":"a\nb"})", R"({"id":2.50})"}));
  EXPECT_EQ(chapters->At(2), nullptr);
  EXPECT_EQ(chapters->At(1)->ToText(JsonStyle::Indented), "{\n    \"id\": 2.50\n}");

  std::vector<std::string> names;
  for (const JsonMember& m : root.members()) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"title", "chapters", "none"}));
}

TEST(JsonDocument, TypedGettersAnswerOnlyForTheirKindAndRange) {
  const JsonDocument doc = JsonDocument::Parse(
      R"([7, -2147483649, 9223372036854775807, 18446744073709551615, 0.5, 1e39, "7", true, null,
          "\u00e5\ud83c\udf4c"])");
  ASSERT_TRUE(doc.ok()) << doc.error();
  const JsonValue& a = doc.root();
  EXPECT_EQ(a.At(0)->AsInt32(), 7);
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
  EXPECT_EQ(a.At(6)->AsInt32(), std::nullopt);
  EXPECT_EQ(a.At(6)->AsString(), "7");
  EXPECT_EQ(a.At(7)->AsBool(), true);
  EXPECT_EQ(a.At(8)->AsString(), std::nullopt);
  EXPECT_EQ(a.At(9)->AsString(), "å🍌");
  EXPECT_EQ(a.Member("x"), nullptr);  // not an object
}

TEST(JsonDocument, ARepeatedMemberNameReadsAsItsLastValue) {
  const JsonDocument doc = JsonDocument::Parse(R"({"a":1,"a":2})");
  ASSERT_TRUE(doc.ok());
  EXPECT_EQ(doc.root().Member("a")->AsInt32(), 2);
}

TEST(JsonDocument, MalformedTextGivesAnErrorWithANullRoot) {
  for (const char* text : {"{\"a\":", "[1,2", "tru", "{\"a\" 1}", "\"open", "1 2"}) {
    SCOPED_TRACE(text);
    const JsonDocument doc = JsonDocument::Parse(text);
    EXPECT_FALSE(doc.ok());
    EXPECT_FALSE(doc.error().empty());
    EXPECT_TRUE(doc.root().isNull());
  }
  const std::string tooDeep(JsonDocument::kMaxDepth + 1, '[');
  const JsonDocument deep = JsonDocument::Parse(tooDeep + std::string(tooDeep.size(), ']'));
  EXPECT_NE(deep.error().find("nesting"), std::string::npos) << deep.error();
  const std::string deepest(JsonDocument::kMaxDepth, '[');
  EXPECT_TRUE(JsonDocument::Parse(deepest + std::string(deepest.size(), ']')).ok());
}

}  // namespace
}  // namespace engine
