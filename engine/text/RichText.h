#pragma once
// Rich-text markup: <b>, <size=N%> (of the label's size), <size=N> (pixels),
// <color=#rrggbb> / <color=#rrggbbaa>, <align=left|center|right>, and their close tags
// </b>, </size>, </color>, </align>. Tags nest, each kind on its own stack; a tag left open runs
// to the end. Anything that is not exactly one of these tags, and a close tag with nothing open,
// is shown as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextSize {
  enum class Unit { Inherit, Percent, Pixels };
  Unit unit = Unit::Inherit;
  float value = 0;
  // The size in pixels for a label whose own size is `base`.
  float Resolve(float base) const {
    return unit == Unit::Percent ? base * value / 100 : unit == Unit::Pixels ? value : base;
  }
  constexpr bool operator==(const TextSize&) const = default;
};

// A stretch of text with one style. Unset fields take the label's own setting.
struct RichSpan {
  std::string text;  // UTF-8
  bool bold = false;
  TextSize size;
  std::optional<Color> color;
  std::optional<TextAlign> align;
  bool operator==(const RichSpan&) const = default;
};

class RichText {
 public:
  // Splits markup into styled spans; adjacent text with the same style is one span.
  static std::vector<RichSpan> Parse(std::string_view markup);
  // The markup as the reader sees it: valid tags removed, everything else kept.
  static std::string Plain(std::string_view markup);
};

}  // namespace engine
