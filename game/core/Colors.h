#pragma once
// The two result text colours and the HTML colour parser they go through.

#include <string_view>

#include "engine/core/Math.h"

namespace plateful {

class Colors {
 public:
  static constexpr std::string_view redTextHtml = "#ab3433";
  static constexpr std::string_view greenTextHtml = "#2e8885";

  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal, either case) or one of the common
  // colour names ("red", "cyan", ...). Anything else gives opaque black, without a message.
  static engine::Color GetFromHtmlString(std::string_view text);

  static engine::Color redText() { return GetFromHtmlString(redTextHtml); }
  static engine::Color greenText() { return GetFromHtmlString(greenTextHtml); }
};

}  // namespace plateful
