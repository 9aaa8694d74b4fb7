/*
 * Finds the graphic under a pixel by walking the canvas layers from last to first and each layer's
 * tree depth first. Children are tried before their parent and later siblings before earlier ones,
 * and the first graphic to accept ends the search. Visit fills in the object and graphic, Raycast
 * adds the canvas.
 */
#include "engine/ui/UiHitTest.h"

#include "engine/input/PointerHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

UiHit UiHitTest::Raycast(const Scene& scene, Vector2 screenPixel) {
  const auto layers = UiRenderer::CanvasLayers(scene);
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    Canvas* canvas = *it;
    GameObject* object = canvas->gameObject();
    // The state of the switches and groups above a nested layer.
    bool blocks = true;
    bool switchedOff = false;
    for (GameObject* o = object->parent(); o; o = o->parent()) {
      for (auto* r : o->GetComponents<GraphicRaycaster>()) switchedOff = switchedOff || !r->enabled();
    }
    if (switchedOff) continue;
    // Visit applies the layer object's own group, so only the groups above it are resolved here.
    if (object->parent()) blocks = CanvasGroup::Resolve(object->parent()).blocksRaycasts;
    const CanvasSpace space = canvas->space();
    UiHit hit;
    if (Visit(*object, space, space.ToCanvas(screenPixel), screenPixel, blocks, hit)) {
      hit.canvas = canvas;
      return hit;
    }
  }
  return {};
}

bool UiHitTest::Visit(GameObject& object, const CanvasSpace& space, Vector2 world, Vector2 pixel, bool blocks,
                      UiHit& hit) {
  if (!object.activeSelf()) return false;
  bool clips = false;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component* c = object.GetComponentAt(i);
    // Must precede the check below, which would merely skip the disabled switch and leave its
    // subtree open to hits.
    if (dynamic_cast<GraphicRaycaster*>(c) && !c->enabled()) return false;
    if (!c->enabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      // The flag is passed by value, so this change reaches the object and its descendants but not
      // its siblings.
      blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    } else if (dynamic_cast<RectMask*>(c) || dynamic_cast<Mask*>(c)) {
      clips = true;
    }
  }
  // Children of a non-blocking group are still visited: a group below it that ignores its
  // parents may block rays again.
  const bool inside = UiGeometry::Contains(object.transform(), world);
  // Outside a clipping object the whole branch is skipped; without clipping, children are tried
  // even when the point misses this object, as they may reach beyond it.
  if (!clips || inside) {
    for (int i = object.childCount() - 1; i >= 0; --i) {
      GameObject* child = object.GetChild(i);
      const Canvas* nested = child->GetComponent<Canvas>();
      if (nested && nested->enabled() && nested->overrideSorting) continue;  // tested as its own layer
      if (Visit(*child, space, world, pixel, blocks, hit)) return true;
    }
  }
  if (!blocks || !inside) return false;
  for (int i = object.componentCount() - 1; i >= 0; --i) {
    auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i));
    if (!graphic || !graphic->enabled() || !graphic->raycastTarget) continue;
    if (!graphic->AcceptsHit(world, pixel)) continue;
    bool accepted = true;
    for (int k = 0; k < object.componentCount() && accepted; ++k) {
      Component* c = object.GetComponentAt(k);
      auto* filter = dynamic_cast<IRaycastFilter*>(c);
      // Each enabled filter on the object has to accept the pixel; one refusal drops this graphic
      // and the next is tried.
      if (filter && c->enabled()) accepted = filter->IsRaycastLocationValid(pixel);
    }
    if (!accepted) continue;
    hit.object = &object;
    hit.graphic = graphic;
    return true;
  }
  return false;
}

}  // namespace engine
