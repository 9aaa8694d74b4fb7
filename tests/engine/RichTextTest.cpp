// Rich-text markup parsing.

#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Checks how marked-up strings become styled spans, how they reduce to plain text, and how UTF-8
// bytes become code points. Small builders assemble the expected spans: one starts from bare text,
// and the others take a span by value, set one field and return it, so they nest in whatever order
// reads best. A table pairs each markup string with its expected spans, and one loop parses and
// compares them.
RichSpan Span(std::string text) {
  RichSpan s;
  s.text = std::move(text);
  return s;
}
RichSpan Bold(RichSpan s) {
  s.bold = true;
  return s;
}
RichSpan Colored(RichSpan s, Color c) {
  s.color = c;
  return s;
}
RichSpan Sized(RichSpan s, TextSize::Unit u, float v) {
  s.size = {u, v};
  return s;
}
RichSpan Aligned(RichSpan s, TextAlign a) {
  s.align = a;
  return s;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

TEST(RichTextTest, ParsesTagsAndShowsEverythingElseLiterally) {
  using U = TextSize::Unit;
  struct Case {
    const char* markup;
    std::vector<RichSpan> want;
  };
  // Closing a tag uncovers the style beneath it: in the nested colour row, g is green and r falls
  // back to red. Bold counts its openings too, so in the last row y is still bold after one close
  // and joins x in a single span, while z is plain.
  const std::vector<Case> cases = {
      {"plain text", {Span("plain text")}},
      {"", {}},
      {"a<b>bold</b>c", {Span("a"), Bold(Span("bold")), Span("c")}},
      {"<color=#ff0000>r<b>rb</b></color>", {Colored(Span("r"), kRed), Bold(Colored(Span("rb"), kRed))}},
      {"<color=#FF0000><color=#00ff00>g</color>r</color>", {Colored(Span("g"), kGreen), Colored(Span("r"), kRed)}},
      {"<color=#ff000080>half", {Colored(Span("half"), Color::FromBytes(255, 0, 0, 128))}},
      {"<size=50%>small</size>big", {Sized(Span("small"), U::Percent, 50), Span("big")}},
      {"<size=20>px", {Sized(Span("px"), U::Pixels, 20)}},  // left open: runs to the end
      {"<size=12.5>x", {Sized(Span("x"), U::Pixels, 12.5f)}},
      {"<align=center>mid</align>end", {Aligned(Span("mid"), TextAlign::Center), Span("end")}},
      {"<align=right>r", {Aligned(Span("r"), TextAlign::Right)}},
      // Each kind closes on its own stack, whatever the order.
      {"<b>1<color=#00ff00>2</b>3</color>4",
       {Bold(Span("1")), Bold(Colored(Span("2"), kGreen)), Colored(Span("3"), kGreen), Span("4")}},
      // Not tags: unknown names, bad values, close tags with nothing open, stray brackets.
      {"<i>x</i>", {Span("<i>x</i>")}},
      {"<color=red>x", {Span("<color=red>x")}},
      {"<color=#ff00>x", {Span("<color=#ff00>x")}},
      {"<color=#gg0000>x", {Span("<color=#gg0000>x")}},
      {"<size=abc>x<size=0>y<size=-5>z<size=>w", {Span("<size=abc>x<size=0>y<size=-5>z<size=>w")}},
      {"<size=10px>x", {Span("<size=10px>x")}},
      {"<align=middle>x", {Span("<align=middle>x")}},
      {"<b >x", {Span("<b >x")}},
      {"x</b></color></size></align>", {Span("x</b></color></size></align>")}},
      {"a < b <b>c</b>", {Span("a < b "), Bold(Span("c"))}},
      {"1 <2", {Span("1 <2")}},
      {"<>", {Span("<>")}},
      {"<b>", {}},
      {"ends with <", {Span("ends with <")}},
      {"<b><b>x</b>y</b>z", {Bold(Span("xy")), Span("z")}},
  };
  for (const Case& c : cases) {
    // Vector equality also checks the number of spans, so equally styled neighbours left unmerged
    // would fail. The markup is printed to identify the failing row, and later rows still run.
    EXPECT_EQ(RichText::Parse(c.markup), c.want) << c.markup;
  }
}

TEST(RichTextTest, PlainKeepsTheReadersText) {
  // An unrecognised tag counts as text, so it survives here too.
  EXPECT_EQ(RichText::Plain("<b>Rätt</b> svar! <size=150%>Åtta</size> <i>äpplen</i>"), "Rätt svar! Åtta <i>äpplen</i>");
}

TEST(RichTextTest, Utf8DecodingReplacesBrokenSequences) {
  EXPECT_EQ(DecodeUtf8("Åä🍌"), U"Åä🍌");
  EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");                    // cut short
  EXPECT_EQ(DecodeUtf8("\xFFz"), U"\uFFFDz");                    // not a lead byte
  // Each rejected byte gives its own replacement character: two here, three for the surrogate
  // below, whose bits would combine to 0xD800.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong '/'
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
}

}  // namespace
}  // namespace engine
