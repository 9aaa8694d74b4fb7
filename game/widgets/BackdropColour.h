#pragma once
// Tints images with the mean colour of a row of a picture behind them (the fades over the edges
// of the menu's list take the background's colour there). The colours are worked out when the
// object is first active, so the picture is decoded when its screen opens, not when the screen's
// template is built; each colour is worked out once per picture file.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace plateful {

class BackdropColour : public engine::Component {
  PLATEFUL_COMPONENT(BackdropColour, engine::Component)

  // One tinted image: the picture's pixel row at `fromTop` (0 top, 1 bottom), averaged between
  // the fractions `x0` and `x1` of its width.
  struct Target {
    engine::Ref<engine::Image> image;
    float fromTop = 0, x0 = 0, x1 = 1;
  };
  std::shared_ptr<engine::Texture> picture;
  std::vector<Target> targets;

  // The mean colour of that row, opaque; white for an empty picture.
  static engine::Color RowColour(const engine::Texture& t, float fromTop, float x0, float x1);

  void VisitRefs(engine::RefVisitor& v) {
    for (Target& t : targets) v(t.image);
  }

 protected:
  // Once, when first active: each target's image takes its colour.
  void Awake() override;
};

}  // namespace plateful
