/*
 * Builds JSON text by appending token by token to the caller's string. A value goes through
 * BeforeValue, which either uses up the pending key or starts a new array item; Key starts the
 * member itself and sets afterKey_, so the comma and indentation come out once per member. Begin
 * and End move depth_, and one flag per open level remembers whether a comma is due. The caller
 * must balance the Begin and End calls and follow each Key with one value; nothing here checks
 * that.
 */
#include "engine/io/JsonTextWriter.h"

#include "engine/io/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

constexpr std::string_view kIndent = "    ";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The shortest text writes exponents as "e+38" or "e-07"; JSON allows both, "e38" and "e-7" read
// better. Rewrites the number that starts at out[from].
void ShortenExponent(std::string& out, std::size_t from) {
  // The search starts at from because earlier text in out, such as a member name, may hold an 'e'
  // too.
  const std::size_t e = out.find('e', from);
  if (e == std::string::npos) return;
  std::size_t p = e + 1;
  if (out[p] == '+') {
    out.erase(p, 1);
  } else if (out[p] == '-') {
    ++p;
  }
  // The last digit stays even if it is a zero. For "1e-07" p stands on the 0, one zero is counted
  // and "1e-7" remains.
  std::size_t zeros = 0;
  while (p + zeros + 1 < out.size() && out[p + zeros] == '0') ++zeros;
  out.erase(p, zeros);
}

template <class T>
void AppendFloating(std::string& out, T value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // Minus zero compares equal to 0, so only the sign bit tells the two apart.
  if (value == 0 && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  const std::size_t from = out.size();
  FloatText::AppendShortest(out, value);
  ShortenExponent(out, from);
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not valid
// (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  std::size_t length;
  // The narrower ranges below rule out what the first byte alone cannot: a second byte under A0
  // after E0, or under 90 after F0, is an overlong form, one over 9F after ED is a surrogate, and
  // one over 8F after F4 is beyond U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would run past the end of a sequence that is cut off.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// 1 for the bytes that AppendString must look at: control characters, quote, backslash, DEL
// and every non-ASCII byte (checked as UTF-8).
constexpr auto kSpecialBytes = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x7F;
  return table;
}();

}  // namespace

JsonTextWriter::JsonTextWriter(std::string& out, JsonStyle style) : out_(out), style_(style) {}

bool JsonTextWriter::TopHasItems() const {
  const std::size_t level = depth_ - 1;
  return level < 64 ? (hasItemsBits_ >> level) & 1 : deeperHasItems_[level - 64];
}

void JsonTextWriter::SetTopHasItems(bool hasItems) {
  const std::size_t level = depth_ - 1;
  if (level < 64) {
    const std::uint64_t bit = std::uint64_t{1} << level;
    hasItemsBits_ = hasItems ? hasItemsBits_ | bit : hasItemsBits_ & ~bit;
  } else {
    deeperHasItems_[level - 64] = hasItems;
  }
}

void JsonTextWriter::NewLine(std::size_t depth) {
  out_ += '\n';
  for (std::size_t i = 0; i < depth; ++i) out_ += kIndent;
}

void JsonTextWriter::BeginItem() {
  if (TopHasItems()) {
    out_ += ',';
  } else {
    SetTopHasItems(true);
  }
  if (style_ == JsonStyle::Indented) NewLine(depth_);
}

void JsonTextWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
  } else if (depth_ > 0) {
    BeginItem();
  }
}

void JsonTextWriter::Begin(char open) {
  BeforeValue();
  out_ += open;
  ++depth_;
  // Depth 65 is the first to use the vector, at index 0; the resize also shrinks it after deeper
  // levels have closed.
  if (depth_ > 64) deeperHasItems_.resize(depth_ - 64);
  // Clears what an earlier sibling at this depth left behind, or the first item here would get a
  // comma.
  SetTopHasItems(false);
}

void JsonTextWriter::End(char close) {
  // Read before depth_ drops, because it belongs to the level being closed. An empty level closes
  // on the same line, as {} or [].
  const bool hadItems = TopHasItems();
  --depth_;
  if (hadItems && style_ == JsonStyle::Indented) NewLine(depth_);
  out_ += close;
}

void JsonTextWriter::BeginObject() { Begin('{'); }
void JsonTextWriter::EndObject() { End('}'); }
void JsonTextWriter::BeginArray() { Begin('['); }
void JsonTextWriter::EndArray() { End(']'); }

void JsonTextWriter::Key(std::string_view name) {
  BeginItem();
  AppendString(out_, name);
  out_ += style_ == JsonStyle::Indented ? ": " : ":";
  afterKey_ = true;
}

void JsonTextWriter::Null() {
  BeforeValue();
  out_ += "null";
}

void JsonTextWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonTextWriter::Int(int64_t value) {
  BeforeValue();
  // The longest int64_t text, -9223372036854775808, has 20 characters, so the conversion always
  // fits.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void JsonTextWriter::Float(float value) {
  BeforeValue();
  AppendFloat(out_, value);
}

void JsonTextWriter::Double(double value) {
  BeforeValue();
  AppendDouble(out_, value);
}

void JsonTextWriter::String(std::string_view value) {
  BeforeValue();
  AppendString(out_, value);
}

void JsonTextWriter::RawNumber(std::string_view text) {
  BeforeValue();
  out_ += text;
}

void JsonTextWriter::AppendFloat(std::string& out, float value) { AppendFloating(out, value); }
void JsonTextWriter::AppendDouble(std::string& out, double value) { AppendFloating(out, value); }

void JsonTextWriter::AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Bytes from runStart up to i are still to be copied as they are; valid UTF-8 only advances i
  // and so joins the run.
  std::size_t runStart = 0;
  std::size_t i = 0;
  const auto flushRun = [&] { out.append(text.substr(runStart, i - runStart)); };
  while (i < text.size()) {
    while (i < text.size() && !kSpecialBytes[static_cast<unsigned char>(text[i])]) ++i;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length != 0) {
        i += length;
        continue;
      }
      flushRun();
      out += kReplacementCharacter;
      // Only one byte is given up and scanning resumes right after it, so E2 82 at the end of a
      // text becomes two replacement characters.
      runStart = ++i;
      continue;
    }
    flushRun();
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    runStart = ++i;
  }
  flushRun();
  out += '"';
}

}  // namespace engine
