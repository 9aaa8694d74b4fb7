#pragma once
// FloatText: the one way the program turns floating-point numbers into text and back, so that the
// native and the browser builds write the same bytes (the browser's standard library has no
// floating-point std::to_chars or std::from_chars).
//
// Shortest: the fewest digits that read back to the same value (the fmt library's shortest
// round-trip digits), laid out exactly as std::to_chars(value) lays them out: fixed or scientific,
// whichever is shorter, fixed on a tie ("66.66667", "0.1", "1e+07", "1e-04", "3.4028235e+38"); a
// fixed-notation integer is its exact value ("123456792", not "123456790"); "inf", "-inf", "nan"
// and "-nan" for the values that are not finite. No locale is consulted.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FloatText {
 public:
  static void AppendShortest(std::string& out, float value);
  static void AppendShortest(std::string& out, double value);
  // Fixed notation only, the fewest digits that read back: "0.00001", "10000000", "60.000004".
  static void AppendShortestFixed(std::string& out, float value);
  // printf's "%.Ng" for N = significantDigits (1 or more): trailing zeros dropped, scientific
  // when the exponent is below -4 or not below N ("66.66667", "60", "1e+07" for 7 digits).
  static void AppendGeneral(std::string& out, float value, int significantDigits);

  static std::string Shortest(float value);

  // Reads a whole text of the form -?digits[.digits][(e|E)[+-]digits] (".5" and "1." included);
  // nullopt for any other text, and for one whose value is beyond the type's range (an infinity,
  // or a non-zero value that rounds to zero). The nearest value is taken, as std::from_chars does.
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace engine
