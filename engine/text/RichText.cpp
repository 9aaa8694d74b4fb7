/*
 * Turns markup into styled spans in one pass from left to right. Parse cuts the input at angle
 * brackets and hands what lies between them to ApplyTag, which pushes or pops a stack in Style;
 * each piece of text then takes the tops of the stacks at that moment. Plain joins the text of
 * Parse's spans, so both agree on what is a tag.
 */
#include "engine/text/RichText.h"

#include <cstdint>

#include "engine/io/FloatText.h"

namespace engine {
namespace {

// The open tags, innermost last. As kinds do not share a stack they may overlap: closing bold
// inside a later size leaves that size in force.
struct Style {
  std::vector<bool> bold;
  std::vector<TextSize> size;
  std::vector<Color> color;
  std::vector<TextAlign> align;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHexColor(std::string_view v) {
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  // Alpha starts opaque and is overwritten only by the nine-character form.
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Each pass reads the two digits after v[i]: i = 0, 2, 4 fill red, green and blue, and i = 6
  // fills alpha. "#ff8000" gives 255, 128, 0, 255.
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    int hi = HexDigit(v[i + 1]), lo = HexDigit(v[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<TextSize> ParseSize(std::string_view v) {
  TextSize size;
  size.unit = TextSize::Unit::Pixels;
  if (!v.empty() && v.back() == '%') {
    size.unit = TextSize::Unit::Percent;
    v.remove_suffix(1);
  }
  // Turns away signs, spaces and words such as "inf" before the number is parsed.
  if (v.empty() || !((v[0] >= '0' && v[0] <= '9') || v[0] == '.')) return std::nullopt;
  const std::optional<float> value = FloatText::ParseFloat(v);
  // Written as "not greater than 0" so that a NaN would be refused along with zero.
  if (!value || !(*value > 0)) return std::nullopt;
  size.value = *value;
  return size;
}

std::optional<TextAlign> ParseAlign(std::string_view v) {
  if (v == "left") return TextAlign::Left;
  if (v == "center") return TextAlign::Center;
  if (v == "right") return TextAlign::Right;
  return std::nullopt;
}

// Applies the tag between < and > to the style; false when it is not a tag we know (or a close
// tag with nothing to close), in which case it is text.
bool ApplyTag(std::string_view tag, Style& style) {
  auto closeTag = [](auto& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  };
  if (tag == "b") {
    style.bold.push_back(true);
    return true;
  }
  if (tag == "/b") return closeTag(style.bold);
  if (tag == "/size") return closeTag(style.size);
  if (tag == "/color") return closeTag(style.color);
  if (tag == "/align") return closeTag(style.align);
  size_t eq = tag.find('=');
  if (eq == std::string_view::npos) return false;
  // A known name with a bad value falls through to the last return, leaving the style unchanged
  // and the tag shown as text.
  std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
  if (name == "size") {
    if (auto s = ParseSize(value)) {
      style.size.push_back(*s);
      return true;
    }
  } else if (name == "color") {
    if (auto c = ParseHexColor(value)) {
      style.color.push_back(*c);
      return true;
    }
  } else if (name == "align") {
    if (auto a = ParseAlign(value)) {
      style.align.push_back(*a);
      return true;
    }
  }
  return false;
}

RichSpan Current(const Style& style) {
  RichSpan span;
  span.bold = !style.bold.empty();
  if (!style.size.empty()) span.size = style.size.back();
  if (!style.color.empty()) span.color = style.color.back();
  if (!style.align.empty()) span.align = style.align.back();
  return span;
}

bool SameStyle(const RichSpan& a, const RichSpan& b) {
  return a.bold == b.bold && a.size == b.size && a.color == b.color && a.align == b.align;
}

}  // namespace

std::vector<RichSpan> RichText::Parse(std::string_view markup) {
  std::vector<RichSpan> spans;
  Style style;
  auto append = [&](std::string_view text) {
    if (text.empty()) return;
    RichSpan span = Current(style);
    // Plain text can arrive in pieces: "2 < 3" comes as "2 ", "<" and " 3", and merging makes it
    // one span again.
    if (!spans.empty() && SameStyle(spans.back(), span)) {
      spans.back().text.append(text);
      return;
    }
    span.text.assign(text);
    spans.push_back(std::move(span));
  };
  size_t i = 0;
  while (i < markup.size()) {
    size_t open = markup.find('<', i);
    if (open == std::string_view::npos) {
      append(markup.substr(i));
      break;
    }
    append(markup.substr(i, open - i));
    size_t close = markup.find_first_of("<>", open + 1);
    if (close == std::string_view::npos || markup[close] == '<') {
      // No '>' before the next '<': this '<' is text.
      append(markup.substr(open, 1));
      // Moving on by one character only lets the next '<' be tried as the start of a tag.
      i = open + 1;
      continue;
    }
    std::string_view tag = markup.substr(open + 1, close - open - 1);
    if (!ApplyTag(tag, style)) append(markup.substr(open, close - open + 1));
    i = close + 1;
  }
  return spans;
}

std::string RichText::Plain(std::string_view markup) {
  std::string out;
  for (const RichSpan& span : Parse(markup)) out += span.text;
  return out;
}

}  // namespace engine
