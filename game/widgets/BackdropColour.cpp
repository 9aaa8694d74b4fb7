/*
 * When its object wakes, the component gives each target image the mean colour of one stretch of
 * one pixel row, computed by RowColour. Results go into a map shared by all instances, keyed by
 * picture file, row and range.
 */
#include "game/widgets/BackdropColour.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace plateful {

engine::Color BackdropColour::RowColour(const engine::Texture& t, float fromTop, float x0, float x1) {
  if (t.empty()) return engine::Color::White();
  // A height of 100 and a fromTop of 1 give 100, which the clamp brings back to the last row, 99.
  const int y = std::clamp(static_cast<int>(fromTop * static_cast<float>(t.height())), 0, t.height() - 1);
  const int from = std::clamp(static_cast<int>(x0 * static_cast<float>(t.width())), 0, t.width() - 1);
  // At least one pixel is always read, so the division below never sees zero: width 100 with x0
  // and x1 both 0.5 gives columns 50 up to 51.
  const int to = std::clamp(static_cast<int>(x1 * static_cast<float>(t.width())), from + 1, t.width());
  float r = 0, g = 0, b = 0;
  for (int x = from; x < to; ++x) {
    const engine::Rgba8 px = t.GetPixel(x, y);
    r += px.r, g += px.g, b += px.b;
  }
  const float n = 255.0f * static_cast<float>(to - from);
  return {r / n, g / n, b / n, 1};
}

void BackdropColour::Awake() {
  Super::Awake();
  if (!picture) return;
  // A picture from a file gives the same colours every time its screen opens: reading them once
  // spares decoding it again (and keeping its pixels as a reader's) on later openings.
  static std::map<std::tuple<std::string, float, float, float>, engine::Color> known;
  for (const Target& target : targets) {
    engine::Image* image = target.image.get();
    if (!image) continue;
    const auto key = std::make_tuple(picture->sourceFile(), target.fromTop, target.x0, target.x1);
    // A picture without a source file has no name to be known by, so its colour is neither looked
    // up nor stored.
    auto found = picture->sourceFile().empty() ? known.end() : known.find(key);
    if (found == known.end()) {
      const engine::Color colour = RowColour(*picture, target.fromTop, target.x0, target.x1);
      if (picture->sourceFile().empty()) {
        image->SetColor(colour);
        continue;
      }
      found = known.emplace(key, colour).first;
    }
    image->SetColor(found->second);
  }
}

}  // namespace plateful
