#pragma once
// Finds what a pointer at a window position hits: the topmost graphic in draw order (the last
// drawn) that is enabled, a raycast target, contains the point and accepts it (its own test and
// every IRaycastFilter on its object). Skipped: subtrees under a disabled GraphicRaycaster or a
// canvas group that does not block raycasts, and points outside a RectMask or Mask above.

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct UiHit {
  GameObject* object = nullptr;  // the hit graphic's object
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the layer it was found in
  explicit operator bool() const { return object != nullptr; }
};

class UiHitTest {
 public:
  static UiHit Raycast(const Scene& scene, Vector2 screenPixel);

 private:
  static bool Visit(GameObject& object, const CanvasSpace& space, Vector2 world, Vector2 pixel, bool blocks,
                    UiHit& hit);
};

}  // namespace engine
