/*
 * Turns a JSON text into a tree of JsonValues by recursive descent, in one pass from left to
 * right. JsonDocument::Parse runs a Parser made for that one text; ParseValue picks a routine by
 * the first byte, and arrays and objects call it again for their contents. The routines share the
 * cursor at_, and each leaves it just past what it has read. A failure goes through Fail, which
 * notes the message and returns false, and that false is passed up through all callers. Parse then
 * drops the half-built tree and hands over the message.
 */
#include "engine/io/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/io/FloatText.h"

namespace engine {

namespace {

// Whether a number's text is beyond a double's range (it would read as an infinity), which JSON
// texts of ours have always been refused for. One that is only too small reads as zero and is kept.
bool BeyondDoubleRange(std::string_view number) {
  // A JSON number always has the form ParseDouble accepts, so getting no value here can only mean
  // that the number is out of range, at the large or the small end.
  if (FloatText::ParseDouble(number)) return false;
  // Not a double: too large or too small, as the power of ten of its first non-zero digit tells.
  const std::size_t start = number[0] == '-' ? 1 : 0;
  const std::size_t end = std::min(number.find_first_of("eE"), number.size());
  const std::string_view mantissa = number.substr(start, end - start);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  long long magnitude = 0;
  if (const std::size_t first = whole.find_first_not_of('0'); first != std::string_view::npos) {
    // The number is seen as 0.ddd × 10^magnitude: "123" has magnitude 3, and "0.001" has -2, for
    // the two zeros after its point.
    magnitude = static_cast<long long>(whole.size() - first);
  } else if (const std::size_t f = fraction.find_first_not_of('0'); f != std::string_view::npos) {
    magnitude = -static_cast<long long>(f);
  } else {
    return false;  // zero
  }
  long long exponent = 0;
  bool negativeExponent = false;
  // Without an exponent, end is the text's size, so i starts beyond it and neither step below
  // runs.
  std::size_t i = end + 1;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) negativeExponent = number[i++] == '-';
  // The cap at each step keeps an exponent of any length from overflowing the next multiplication
  // by 10.
  for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000LL);
  // Since the number is known to be out of range, the sign of the sum settles which end: "1e400"
  // gives 1 + 400, too large, and "1e-400" gives 1 - 400, merely too small.
  return magnitude + (negativeExponent ? -exponent : exponent) > 0;
}

// A strict JSON parser (RFC 8259) building JsonValues directly, each number kept as its text.
// Integers that fit 64 bits are kept in their shortest form ("-0" reads as "0"), larger ones
// as written and not as integers. Text in strings must be valid UTF-8; a UTF-8 byte order mark
// before the value is skipped.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  const std::string& error() const { return error_; }

  bool ParseDocument(JsonValue& root) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    SkipSpace();
    if (!ParseValue(root, 0)) return false;
    SkipSpace();
    if (at_ != text_.size()) return Fail("unexpected text after the value");
    return true;
  }

 private:
  bool Fail(const std::string& what) {
    if (error_.empty()) {
      std::size_t line = 1, column = 1;
      for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    }
    return false;
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  // The '\0' at the end equals none of the characters the callers compare with, so they need no
  // end check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

  void SkipSpace() {
    while (!AtEnd()) {
      const char c = text_[at_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++at_;
    }
  }

  // `depth` is the number of arrays and objects around this value; the root has 0, and a container
  // is parsed with its own level, one more. A byte that starts no other kind of value goes to
  // ParseNumber, which reports it as "expected a value".
  bool ParseValue(JsonValue& out, std::size_t depth) {
    if (AtEnd()) return Fail("the text ends where a value should be");
    switch (text_[at_]) {
      case '{':
        return ParseObject(out, depth + 1);
      case '[':
        return ParseArray(out, depth + 1);
      case '"': {
        std::string s;
        if (!ParseString(s)) return false;
        out = JsonValue::MakeString(std::move(s));
        return true;
      }
      case 't':
        return ParseLiteral("true", JsonValue::MakeBool(true), out);
      case 'f':
        return ParseLiteral("false", JsonValue::MakeBool(false), out);
      case 'n':
        return ParseLiteral("null", JsonValue(), out);
      default:
        return ParseNumber(out);
    }
  }

  bool ParseLiteral(std::string_view word, JsonValue value, JsonValue& out) {
    // Only the word itself is compared. In "truex" the x is left for the caller, which refuses it
    // as text that cannot follow a value.
    if (text_.substr(at_, word.size()) != word) return Fail("invalid literal, expected " + std::string(word));
    at_ += word.size();
    out = std::move(value);
    return true;
  }

  // Enters an array or object with at_ on its bracket. The depth check has to come first: it
  // bounds the recursion and keeps ParseArray's index into scratch_ within its kMaxDepth + 1
  // entries.
  bool Open(std::size_t depth) {
    if (depth > JsonDocument::kMaxDepth) {
      return Fail("nesting deeper than " + std::to_string(JsonDocument::kMaxDepth) + " levels");
    }
    ++at_;
    SkipSpace();
    return true;
  }

  bool ParseArray(JsonValue& out, std::size_t depth) {
    if (!Open(depth)) return false;
    out = JsonValue::MakeArray();
    if (Peek() == ']') {
      ++at_;
      return true;
    }
    // The elements are read into this depth's buffer, kept from array to array, and then moved
    // into a vector of their number: growing each array's own vector moved and freed far more.
    std::vector<JsonValue>& elements = scratch_[depth];
    // Two arrays of the same depth are never open at once, and a finished one shrinks the buffer
    // back to `first`, keeping its capacity for the next.
    const std::size_t first = elements.size();
    while (true) {
      // The reference to the new element stays valid during the call, because anything nested in
      // it uses the buffers of deeper levels and this one cannot grow. After a trailing comma,
      // ParseValue meets the ']' and fails.
      if (!ParseValue(elements.emplace_back(), depth)) return false;
      SkipSpace();
      if (Peek() == ',') {
        ++at_;
        SkipSpace();
      } else if (Peek() == ']') {
        ++at_;
        out.SetElements(std::vector<JsonValue>(std::make_move_iterator(elements.begin() + first),
                                               std::make_move_iterator(elements.end())));
        elements.resize(first);
        return true;
      } else {
        return Fail("expected ',' or ']' in an array");
      }
    }
  }

  bool ParseObject(JsonValue& out, std::size_t depth) {
    if (!Open(depth)) return false;
    out = JsonValue::MakeObject();
    if (Peek() == '}') {
      ++at_;
      return true;
    }
    while (true) {
      if (Peek() != '"') return Fail("expected a member name in quotes");
      std::string name;
      if (!ParseString(name)) return false;
      SkipSpace();
      if (Peek() != ':') return Fail("expected ':' after a member name");
      ++at_;
      SkipSpace();
      // The member is added as null first and then filled in place through the reference Add
      // returns, so the parsed value needs no further move. Members share this object's depth; a
      // container among them adds its own level.
      if (!ParseValue(out.Add(std::move(name), JsonValue()), depth)) return false;
      SkipSpace();
      if (Peek() == ',') {
        ++at_;
        SkipSpace();
      } else if (Peek() == '}') {
        ++at_;
        return true;
      } else {
        return Fail("expected ',' or '}' in an object");
      }
    }
  }

  // Writes a code point as one to four bytes, six bits in each byte after the first: 0x20AC
  // becomes E2 82 AC. ParseString never passes a surrogate, since it refuses lone ones and joins
  // pairs beforehand.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // The four hexadecimal digits of a \u escape, at_ on the first.
  bool ParseHex4(std::uint32_t& code) {
    // at_ is never beyond the end, so the subtraction cannot wrap around.
    if (text_.size() - at_ < 4) return Fail("a \\u escape needs four hexadecimal digits");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        // Steps back onto the bad character so that the error's column points at it.
        --at_;
        return Fail("a \\u escape needs four hexadecimal digits");
      }
    }
    return true;
  }

  // The length of the valid UTF-8 sequence starting at `i` (a byte of 0x80 or above), or 0.
  std::size_t Utf8Length(std::size_t i) const {
    // A byte past the end reads as 0, which lies in none of the ranges below, so a sequence cut
    // off by the end of the text counts as invalid.
    const auto byte = [this](std::size_t k) { return k < text_.size() ? static_cast<unsigned char>(text_[k]) : 0u; };
    const auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
    const unsigned b0 = byte(i), b1 = byte(i + 1), b2 = byte(i + 2), b3 = byte(i + 3);
    if (in(b0, 0xC2, 0xDF)) return in(b1, 0x80, 0xBF) ? 2 : 0;
    // The narrower second-byte ranges refuse what would otherwise look well formed: after E0 and
    // F0, overlong encodings; after ED, surrogates; after F4, code points above 0x10FFFF. Lead
    // bytes that are never valid, such as C0 or FF, fall through to 0.
    if (b0 == 0xE0) return in(b1, 0xA0, 0xBF) && in(b2, 0x80, 0xBF) ? 3 : 0;
    if (in(b0, 0xE1, 0xEC) || b0 == 0xEE || b0 == 0xEF) return in(b1, 0x80, 0xBF) && in(b2, 0x80, 0xBF) ? 3 : 0;
    if (b0 == 0xED) return in(b1, 0x80, 0x9F) && in(b2, 0x80, 0xBF) ? 3 : 0;
    if (b0 == 0xF0) return in(b1, 0x90, 0xBF) && in(b2, 0x80, 0xBF) && in(b3, 0x80, 0xBF) ? 4 : 0;
    if (in(b0, 0xF1, 0xF3)) return in(b1, 0x80, 0xBF) && in(b2, 0x80, 0xBF) && in(b3, 0x80, 0xBF) ? 4 : 0;
    if (b0 == 0xF4) return in(b1, 0x80, 0x8F) && in(b2, 0x80, 0xBF) && in(b3, 0x80, 0xBF) ? 4 : 0;
    return 0;
  }

  // A string, at_ on its opening quote; `out` gets its text unescaped.
  bool ParseString(std::string& out) {
    ++at_;
    while (true) {
      // The plain run up to the next quote, escape or byte that needs a check, copied at once.
      const std::size_t from = at_;
      while (!AtEnd()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++at_;
      }
      out.append(text_.data() + from, at_ - from);
      if (AtEnd()) return Fail("a string is not closed");
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return Fail("a control character in a string must be escaped");
      if (c >= 0x80) {
        const std::size_t length = Utf8Length(at_);
        if (length == 0) return Fail("invalid UTF-8 in a string");
        out.append(text_.data() + at_, length);
        at_ += length;
        continue;
      }
      // An escape.
      ++at_;
      if (AtEnd()) return Fail("a string is not closed");
      const char e = text_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t code = 0;
          if (!ParseHex4(code)) return false;
          if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a low surrogate \\u escape without a high one before it");
          if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return Fail("a high surrogate \\u escape without a low one after it");
            at_ += 2;
            if (!ParseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate \\u escape without a low one after it");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          // at_ is already past the escape's letter; going back makes the error point at it.
          --at_;
          return Fail("an unknown escape in a string");
      }
    }
  }

  bool ParseNumber(JsonValue& out) {
    const std::size_t from = at_;
    const auto digit = [this] { return !AtEnd() && text_[at_] >= '0' && text_[at_] <= '9'; };
    const bool negative = Peek() == '-';
    if (negative) ++at_;
    if (!digit()) return Fail(negative ? "a '-' without digits" : "expected a value");
    // A leading 0 stands alone: in "012" the number ends after the 0, and the caller then refuses
    // the 1.
    if (text_[at_] == '0') {
      ++at_;
    } else {
      while (digit()) ++at_;
    }
    bool integer = true;
    if (Peek() == '.') {
      integer = false;
      ++at_;
      if (!digit()) return Fail("a number's point needs digits after it");
      while (digit()) ++at_;
    }
    bool exponent = false;
    if (Peek() == 'e' || Peek() == 'E') {
      integer = false;
      exponent = true;
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!digit()) return Fail("a number's exponent needs digits");
      while (digit()) ++at_;
    }
    const std::string_view number = text_.substr(from, at_ - from);
    // Only a number with an exponent or hundreds of digits can be beyond a double's range.
    if ((exponent || number.size() > 300) && BeyondDoubleRange(number)) {
      // Back to the number's first character, so the error gives where it starts and not where it
      // ends.
      at_ = from;
      return Fail("number overflow: " + std::string(number) + " is beyond a double's range");
    }
    if (integer) {
      // Kept in the shortest form when it fits 64 bits: "-0" is 0.
      char shortest[24];
      std::to_chars_result written{};
      bool fits = false;
      // Negative numbers are tried as int64_t and the others as uint64_t, so integers from
      // -9223372036854775808 to 18446744073709551615 fit. Either limit takes 20 characters, within
      // the buffer's 24. Leading zeros were ruled out above, so "-0" is the one text that changes.
      if (negative) {
        std::int64_t value = 0;
        const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
        fits = read.ec == std::errc() && read.ptr == number.data() + number.size();
        if (fits) written = std::to_chars(shortest, shortest + sizeof shortest, value);
      } else {
        std::uint64_t value = 0;
        const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
        fits = read.ec == std::errc() && read.ptr == number.data() + number.size();
        if (fits) written = std::to_chars(shortest, shortest + sizeof shortest, value);
      }
      if (fits) {
        out = JsonValue::MakeNumber(std::string(shortest, written.ptr), true);
        return true;
      }
    }
    // Fractions, exponents and integers too long for 64 bits end here with their text unchanged.
    // "1e2" is not marked as an integer either, although its value is whole.
    out = JsonValue::MakeNumber(std::string(number), false);
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  // Empty until the first failure; a later Fail leaves the first message in place.
  std::string error_;
  // Per nesting depth, the elements of the array being read there.
  std::vector<std::vector<JsonValue>> scratch_ = std::vector<std::vector<JsonValue>>(JsonDocument::kMaxDepth + 1);
};

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text) {
  JsonDocument document;
  Parser parser(text);
  if (!parser.ParseDocument(document.root_)) {
    // Fail's message is never empty, which matters because JsonDocument::ok() tests nothing but
    // the emptiness of error_.
    document.error_ = parser.error();
    document.root_ = JsonValue();
  }
  return document;
}

}  // namespace engine
