#pragma once
// Font sizes for labels shown side by side: one size for all, the largest at which each fits.

#include <vector>

namespace engine {

class Text;

class TextFit {
 public:
  // The largest size up to `maxSize` (never below the text's minSize) at which `text` fits its
  // rectangle, in layout units.
  static float BestFitSize(const Text& text, float maxSize);
  // Gives `texts` one font size: the smallest of their best fits up to `maxSize`, so a long name
  // does not stand out in smaller type than its neighbours.
  static void ToOneSize(const std::vector<Text*>& texts, float maxSize);
};

}  // namespace engine
