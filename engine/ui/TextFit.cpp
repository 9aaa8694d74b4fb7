#include "engine/ui/TextFit.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"

namespace engine {

float TextFit::BestFitSize(const Text& text, float maxSize) {
  const Rect box = text.transform().rect();
  const float low = std::min(text.minSize, maxSize);
  if (text.text().empty() || box.width <= 0 || box.height <= 0) return maxSize;
  // Measured in layout units: the fit is the same at every canvas scale but for rounding.
  return TextLayout::BestFitSize(Resources::Fonts(), text.text(), text.Settings(1), box.size(), low, maxSize);
}

void TextFit::ToOneSize(const std::vector<Text*>& texts, float maxSize) {
  float size = maxSize;
  for (const Text* t : texts) {
    if (t) size = std::min(size, BestFitSize(*t, maxSize));
  }
  for (Text* t : texts) {
    if (t) t->fontSize = size;
  }
}

}  // namespace engine
