#include "engine/io/FloatText.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace engine {

namespace {

// The shortest round-trip digits of a finite, non-negative value: value = d.ddd × 10^exponent,
// with no trailing zeros (zero is the one digit "0").
struct ShortestDigits {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

// fmt's shortest round-trip conversion (Dragonbox, the one its "{}" uses), taken directly: the
// decimal significand and exponent, without a text to read back.
template <class T>
ShortestDigits Decompose(T magnitude) {
  const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
  ShortestDigits d;
  auto significand = decimal.significand;
  if (significand == 0) {
    d.digits[0] = '0';
    d.count = 1;
    return d;
  }
  char reversed[sizeof d.digits];
  int n = 0;
  for (; significand != 0 && n < static_cast<int>(sizeof reversed); significand /= 10) {
    reversed[n++] = static_cast<char>('0' + significand % 10);
  }
  for (int i = 0; i < n; ++i) d.digits[i] = reversed[n - 1 - i];
  d.count = n;
  d.exponent = decimal.exponent + n - 1;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

// Characters of each layout without the sign, as printf's %f and %e would write these digits.
int FixedLength(const ShortestDigits& d) {
  if (d.exponent < 0) return d.count + 1 - d.exponent;  // "0.000ddd"
  return d.exponent + 1 >= d.count ? d.exponent + 1 : d.count + 1;
}

int ScientificLength(const ShortestDigits& d) {
  const int exponentDigits = std::abs(d.exponent) >= 100 ? 3 : 2;
  return d.count + (d.count > 1 ? 1 : 0) + 2 + exponentDigits;
}

bool AppendNonFinite(std::string& out, double value) {
  if (std::isfinite(value)) return false;
  if (std::signbit(value)) out += '-';
  out += std::isnan(value) ? "nan" : "inf";
  return true;
}

template <class T>
void AppendFixed(std::string& out, T magnitude, const ShortestDigits& d) {
  if (d.exponent >= d.count - 1) {
    if (d.exponent == d.count - 1) {
      out.append(d.digits, static_cast<std::size_t>(d.count));
    } else {
      // An integer past its shortest digits: the zeros are not the value's own digits, so the
      // exact integer is written, as printf's %.0f writes it.
      fmt::format_to(std::back_inserter(out), FMT_COMPILE("{:.0f}"), magnitude);
    }
  } else if (d.exponent >= 0) {
    out.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
    out += '.';
    out.append(d.digits + d.exponent + 1, static_cast<std::size_t>(d.count - d.exponent - 1));
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out.append(d.digits, static_cast<std::size_t>(d.count));
  }
}

void AppendScientific(std::string& out, const ShortestDigits& d) {
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  out += d.exponent < 0 ? "e-" : "e+";
  const int e = std::abs(d.exponent);
  if (e >= 100) out += static_cast<char>('0' + e / 100);
  out += static_cast<char>('0' + e / 10 % 10);
  out += static_cast<char>('0' + e % 10);
}

enum class Layout { ShorterOfBoth, Fixed };

template <class T>
void AppendShortestIn(std::string& out, T value, Layout layout) {
  if (AppendNonFinite(out, static_cast<double>(value))) return;
  if (std::signbit(value)) out += '-';
  const T magnitude = std::fabs(value);
  const ShortestDigits d = Decompose(magnitude);
  if (layout == Layout::Fixed || FixedLength(d) <= ScientificLength(d)) {
    AppendFixed(out, magnitude, d);
  } else {
    AppendScientific(out, d);
  }
}

// Whether `text` has the form -?digits[.digits][(e|E)[+-]digits] with at least one mantissa
// digit; `nonZero` tells whether a mantissa digit is other than 0.
bool IsDecimalNumber(std::string_view text, bool& nonZero) {
  std::size_t i = 0;
  const auto skipDigits = [&](bool* sawNonZero) {
    const std::size_t from = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (sawNonZero && text[i] != '0') *sawNonZero = true;
    }
    return i - from;
  };
  nonZero = false;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissaDigits = skipDigits(&nonZero);
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits += skipDigits(&nonZero);
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (skipDigits(nullptr) == 0) return false;
  }
  return i == text.size();
}

// The value of a plain decimal text (-?digits[.digits], ".5" and "1." included) with at most 15
// significant digits and 22 after the point, computed without strtod: the digits as an integer
// (below 2^53) and the power of ten are exact doubles, so one division gives the nearest double.
// nullopt for any other text, which takes the general way.
std::optional<double> PlainDecimal(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  std::uint64_t digits = 0;
  int significant = 0, afterPoint = 0;
  bool point = false, anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    if (digits != 0 || c != '0') ++significant;
    if (point) ++afterPoint;
    if (significant > 15 || afterPoint > 22) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!anyDigit) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowersOfTen[afterPoint];
  return negative ? -value : value;
}

template <class T>
std::optional<T> ParseDecimal(std::string_view text) {
  if (const std::optional<double> plain = PlainDecimal(text)) {
    if constexpr (std::is_same_v<T, double>) {
      return plain;
    } else {
      // Rounding the nearest double to a float gives the nearest float, unless the double lies
      // exactly halfway between two floats (then the text may not): those take the general way.
      // Plain decimals lie within the normal floats (1e-22 to 1e15), where halfway is the 29
      // bits a float drops from a double's fraction holding exactly their top bit.
      std::uint64_t bits = 0;
      std::memcpy(&bits, &*plain, sizeof bits);
      if ((bits & 0x1FFFFFFFu) != 0x10000000u) return static_cast<float>(*plain);
    }
  }
  bool nonZero = false;
  if (!IsDecimalNumber(text, nonZero)) return std::nullopt;
  // strtod reads the locale's decimal point: put that in place of the '.'.
  const std::string_view point = std::localeconv()->decimal_point;
  std::string copy;
  copy.reserve(text.size() + point.size());
  for (char c : text) {
    if (c == '.' && point != ".") {
      copy += point;
    } else {
      copy += c;
    }
  }
  char* end = nullptr;
  T value;
  if constexpr (std::is_same_v<T, float>) {
    value = std::strtof(copy.c_str(), &end);
  } else {
    value = std::strtod(copy.c_str(), &end);
  }
  if (end != copy.c_str() + copy.size() || !std::isfinite(value) || (value == 0 && nonZero)) return std::nullopt;
  return value;
}

}  // namespace

void FloatText::AppendShortest(std::string& out, float value) { AppendShortestIn(out, value, Layout::ShorterOfBoth); }

void FloatText::AppendShortest(std::string& out, double value) { AppendShortestIn(out, value, Layout::ShorterOfBoth); }

void FloatText::AppendShortestFixed(std::string& out, float value) { AppendShortestIn(out, value, Layout::Fixed); }

void FloatText::AppendGeneral(std::string& out, float value, int significantDigits) {
  if (AppendNonFinite(out, static_cast<double>(value))) return;
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("{:.{}g}"), value, std::max(significantDigits, 1));
}

std::string FloatText::Shortest(float value) {
  std::string text;
  AppendShortest(text, value);
  return text;
}

std::optional<float> FloatText::ParseFloat(std::string_view text) { return ParseDecimal<float>(text); }

std::optional<double> FloatText::ParseDouble(std::string_view text) { return ParseDecimal<double>(text); }

}  // namespace engine
