#pragma once
// Text cleaning for hand-edited tables.

#include <string>
#include <string_view>

namespace plateful {

class TextUtils {
 public:
  // Without surrounding white space: ASCII blanks and the no-break space (U+00A0), which a
  // table edited by hand easily carries.
  static std::string TrimBlanks(std::string_view s);
};

}  // namespace plateful
