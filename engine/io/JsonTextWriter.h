#pragma once
// Writes JSON tokens into a string: the punctuation, the indentation and the number and string
// forms shared by the record writer and the document reader's "back to text".
//
// Number form: a float is written as the shortest text that reads back to the same float
// (FloatText::AppendShortest), so two thirds times 100 is 66.66667 and the largest float is 3.4028235e38;
// the exponent has no "+" and no leading zeros. Minus zero is written "-0.0" so that it stays
// a floating-point number with its sign. JSON has no NaN or infinity: they are written as null,
// and reading null into a number field keeps the field's value (with a message).
//
// String form: quotes, backslashes and every control character (U+0000..U+001F and U+007F) are
// escaped, so a text with a line break stays on one line; other UTF-8 passes through unchanged.
// Bytes that are not valid UTF-8 are written as U+FFFD: a JSON reader rejects the whole document
// when one string holds them, and one bad text must not make a saved file unreadable.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class JsonStyle {
  Compact,   // one line, no spaces: a log record
  Indented,  // four spaces per level, one member per line: the game state file
};

class JsonTextWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  JsonTextWriter(std::string& out, JsonStyle style);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Inside an object: the member name of the value that follows.
  void Key(std::string_view name);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);
  // A number already in JSON form (kept from a parsed document).
  void RawNumber(std::string_view text);

  static void AppendFloat(std::string& out, float value);
  static void AppendDouble(std::string& out, double value);
  // Appends `text` as a quoted, escaped JSON string.
  static void AppendString(std::string& out, std::string_view text);

 private:
  void BeforeValue();
  void BeginItem();
  void Begin(char open);
  void End(char close);
  void NewLine(std::size_t depth);
  // Whether the innermost open array or object has an item yet (for the commas). Kept in bits
  // for the first 64 levels, so that writing a record allocates nothing of its own.
  bool TopHasItems() const;
  void SetTopHasItems(bool hasItems);

  std::string& out_;
  JsonStyle style_;
  bool afterKey_ = false;
  std::size_t depth_ = 0;
  std::uint64_t hasItemsBits_ = 0;
  std::vector<bool> deeperHasItems_;
};

}  // namespace engine
