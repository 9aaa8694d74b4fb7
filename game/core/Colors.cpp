/*
 * Turns colour text into an engine colour. Text without a leading '#' is lowered and looked up in
 * a name table; the rest is read digit by digit and packed into four bytes. Unusable input ends in
 * opaque black, so a caller cannot tell a failed parse from a real black.
 */
#include "game/core/Colors.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace plateful {

namespace {

// Gives 0 to 15, or nothing for another character, so that a bad digit stays distinct from '0'.
std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// `name` must be lower case: the lookup lowers only the text it is given, so an entry with a
// capital would never match.
struct NamedColor {
  std::string_view name;
  engine::Color color;
};

// Channels run from 0 to 1, hence the division of byte values by 255. "lime" is full green, while
// "green" is the half-bright 128.
constexpr std::array kNamed{
    NamedColor{"red", {1, 0, 0, 1}},
    NamedColor{"cyan", {0, 1, 1, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},
    NamedColor{"darkblue", {0, 0, 160 / 255.0f, 1}},
    NamedColor{"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    NamedColor{"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    NamedColor{"yellow", {1, 1, 0, 1}},
    NamedColor{"lime", {0, 1, 0, 1}},
    NamedColor{"fuchsia", {1, 0, 1, 1}},
    NamedColor{"magenta", {1, 0, 1, 1}},
    NamedColor{"white", {1, 1, 1, 1}},
    NamedColor{"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    NamedColor{"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    NamedColor{"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    NamedColor{"black", {0, 0, 0, 1}},
    NamedColor{"orange", {1, 165 / 255.0f, 0, 1}},
    NamedColor{"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    NamedColor{"maroon", {128 / 255.0f, 0, 0, 1}},
    NamedColor{"green", {0, 128 / 255.0f, 0, 1}},
    NamedColor{"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    NamedColor{"navy", {0, 0, 128 / 255.0f, 1}},
    NamedColor{"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    NamedColor{"aqua", {0, 1, 1, 1}},
};

}  // namespace

engine::Color Colors::GetFromHtmlString(std::string_view text) {
  const engine::Color black = engine::Color::Black();
  if (text.empty()) return black;
  if (text.front() != '#') {
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char outside ASCII can have.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& named : kNamed) {
      if (named.name == lower) return named.color;
    }
    return black;
  }
  const std::string_view hex = text.substr(1);
  const std::size_t n = hex.size();
  // Counted without the '#': 3 or 4 digits are the short form, 6 or 8 the long one.
  if (n != 3 && n != 4 && n != 6 && n != 8) return black;
  std::array<int, 8> digits{};
  for (std::size_t i = 0; i < n; ++i) {
    std::optional<int> d = HexDigit(hex[i]);
    if (!d) return black;
    digits[i] = *d;
  }
  // Alpha starts at 255, so the forms without an alpha channel come out opaque.
  std::array<uint8_t, 4> bytes{0, 0, 0, 255};
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  for (std::size_t c = 0; c < channels; ++c) {
    // A short digit stands for itself doubled: 'a' gives 10 * 17 = 170, the same as "aa". In the
    // long form "ab" gives 10 * 16 + 11 = 171.
    bytes[c] =
        shortForm ? static_cast<uint8_t>(digits[c] * 17) : static_cast<uint8_t>(digits[2 * c] * 16 + digits[2 * c + 1]);
  }
  return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace plateful
