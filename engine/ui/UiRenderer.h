#pragma once
// UiRenderer: draws the scene's canvases through a Renderer, in the order CanvasLayers gives
// (each layer's tree parent first, children in child order; on one object its graphics in
// component order). Canvas groups' alpha multiplies down the tree; RectMask and Mask clip the
// children of their object; an enabled Shadow draws the object's graphics once more beneath them.

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextCache.h"
#include "engine/ui/Canvas.h"

namespace engine {

class UiRenderer {
 public:
  explicit UiRenderer(TextCache& texts) : texts_(texts) {}

  // Draws every active canvas of the scene; does not clear or present.
  void Draw(Scene& scene, Renderer& renderer);

  // The canvases that draw as layers, bottom first: active, enabled root canvases and nested ones
  // with overrideSorting, stably sorted by sortingOrder.
  static std::vector<Canvas*> CanvasLayers(const Scene& scene);

 private:
  void DrawObject(GameObject& object, Renderer& renderer, const CanvasSpace& space, float alpha);
  TextCache& texts_;
};

}  // namespace engine
