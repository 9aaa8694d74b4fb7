/*
 * Moves two byte offsets inwards over blanks and copies what lies between.
 */
#include "game/core/TextUtils.h"

namespace plateful {

std::string TextUtils::TrimBlanks(std::string_view s) {
  auto blankAt = [&s](std::size_t i, bool fromEnd) -> std::size_t {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (!fromEnd && c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;
    // Read backwards, the no-break space shows its second byte first; the 0xC2 before it must be
    // checked, because 0xA0 also ends other letters, such as "à" (C3 A0).
    if (fromEnd && c == 0xA0 && i > 0 && static_cast<unsigned char>(s[i - 1]) == 0xC2) return 2;
    return 0;
  };
  std::size_t from = 0;
  while (from < s.size()) {
    const std::size_t n = blankAt(from, false);
    if (n == 0) break;
    from += n;
  }
  std::size_t to = s.size();
  while (to > from) {
    const std::size_t n = blankAt(to - 1, true);
    if (n == 0) break;
    to -= n;
  }
  return std::string(s.substr(from, to - from));
}

}  // namespace plateful
