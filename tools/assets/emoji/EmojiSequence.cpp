/*
 * Checks and splits the dash-joined text form of an emoji. Parse keeps both the original text and
 * the decoded codepoints, so the two always describe the same sequence.
 */
#include "tools/assets/emoji/EmojiSequence.h"

namespace assets {

std::optional<EmojiSequence> EmojiSequence::Parse(std::string_view input) {
  EmojiSequence seq;
  seq.text = std::string(input);
  std::size_t pos = 0;
  // The "<=" lets an empty last part be seen, so "1f34c-" and empty input are refused below.
  while (pos <= input.size()) {
    const std::size_t dash = input.find('-', pos);
    const std::string_view part =
        input.substr(pos, dash == std::string_view::npos ? std::string_view::npos : dash - pos);
    // Six hexadecimal digits reach at most 0xFFFFFF, so the sum below cannot overflow.
    if (part.empty() || part.size() > 6) return std::nullopt;
    char32_t cp = 0;
    for (char c : part) {
      int digit = 0;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else
        return std::nullopt;
      cp = cp * 16 + static_cast<char32_t>(digit);
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    seq.codepoints.push_back(cp);
    if (dash == std::string_view::npos) break;
    pos = dash + 1;
  }
  return seq;
}

// Works on the text, so other parts keep their spelling: "2764-fe0f" becomes "2764". A lone "fe0f"
// gives an empty string.
std::string EmojiSequence::TextWithoutVariationSelectors() const {
  std::string out;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t dash = text.find('-', pos);
    const std::string part = text.substr(pos, dash == std::string::npos ? std::string::npos : dash - pos);
    if (part != "fe0f") {
      if (!out.empty()) out += '-';
      out += part;
    }
    if (dash == std::string::npos) break;
    pos = dash + 1;
  }
  return out;
}

}  // namespace assets
