#pragma once
// An emoji as the food data names it: lowercase hexadecimal codepoints joined by "-", the way the
// second art set names its SVG files ("1f34c", "1f9d1-200d-1f373").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

class EmojiSequence {
 public:
  // Nothing when the text is empty or not of that form (only 0-9, a-f and single "-" between
  // codepoints of at most six digits, each a valid Unicode scalar value). Because only those
  // characters pass, the text is also safe to use as a file name.
  static std::optional<EmojiSequence> Parse(std::string_view text);

  const std::string& Text() const { return text; }
  const std::vector<char32_t>& Codepoints() const { return codepoints; }
  // The same sequence without U+FE0F (emoji presentation selector), as text.
  std::string TextWithoutVariationSelectors() const;

 private:
  std::string text;
  std::vector<char32_t> codepoints;
};

}  // namespace assets
