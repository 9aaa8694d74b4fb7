#pragma once
// The rounding of numbers that are shown or logged.

namespace plateful {

class NumberUtils {
 public:
  // `f` rounded to `decimalCnt` places in single precision; exact halves go to the even
  // neighbour (2.5 -> 2, 3.5 -> 4, 12.25 at one place -> 12.2). ("Presicion" is the established
  // name of this operation, misspelt as it is everywhere it is referred to; kept so.)
  static float RoundToPresicion(float f, int decimalCnt);
};

}  // namespace plateful
