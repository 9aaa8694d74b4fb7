/*
 * Turns a scene's canvases into draw calls, one sorted layer at a time. The layer list is gathered
 * first, from the active roots down; each layer is then walked depth first, with alpha handed down
 * by value and a clip opened around an object's children and closed after them. A nested canvas
 * with its own sorting is left out of its parent's walk, because the list already holds it.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
namespace {

bool IsLayer(const Canvas* canvas) {
  return canvas && canvas->enabled() && (canvas->isRootCanvas() || canvas->overrideSorting);
}

void CollectNested(GameObject& object, std::vector<Canvas*>& out) {
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    if (!child->activeSelf()) continue;
    Canvas* c = child->GetComponent<Canvas>();
    if (IsLayer(c)) out.push_back(c);
    // Goes on below a layer too, so a layer inside a layer is found; an inactive child was skipped
    // with its whole subtree.
    CollectNested(*child, out);
  }
}

}  // namespace

std::vector<Canvas*> UiRenderer::CanvasLayers(const Scene& scene) {
  std::vector<Canvas*> layers;
  for (int i = 0; i < scene.rootCount(); ++i) {
    GameObject* root = scene.GetRoot(i);
    if (!root->activeSelf()) continue;
    Canvas* c = root->GetComponent<Canvas>();
    if (!c || !c->enabled()) continue;
    layers.push_back(c);
    CollectNested(*root, layers);
  }
  // Stable, so equal orders keep the order of the walk: a parent canvas stays below the nested
  // ones collected after it.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return layers;
}

void UiRenderer::Draw(Scene& scene, Renderer& renderer) {
  for (Canvas* canvas : CanvasLayers(scene)) {
    GameObject* object = canvas->gameObject();
    // A nested layer starts with the alpha of the groups above it.
    const float alpha = object->parent() ? CanvasGroup::Resolve(object->parent()).alpha : 1.0f;
    DrawObject(*object, renderer, canvas->space(), alpha);
  }
}

void UiRenderer::DrawObject(GameObject& object, Renderer& renderer, const CanvasSpace& space, float alpha) {
  if (!object.activeSelf()) return;
  const int count = object.componentCount();
  const Shadow* shadow = nullptr;
  const Mask* mask = nullptr;
  bool clip = false;
  // A pass of its own before any drawing, so a group, shadow or mask works wherever it stands
  // among the components.
  for (int i = 0; i < count; ++i) {
    Component* c = object.GetComponentAt(i);
    if (!c->enabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      // With 0.5 from above and 0.5 here the result is 0.25, or 0.5 when the parents are ignored.
      alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    } else if (auto* s = dynamic_cast<Shadow*>(c)) {
      shadow = s;
    } else if (auto* m = dynamic_cast<Mask*>(c)) {
      mask = m;
    } else if (dynamic_cast<RectMask*>(c)) {
      clip = true;
    }
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha <= 0) return;

  UiDrawContext ctx{renderer, texts_, space, alpha, {}, std::nullopt};
  Image* maskImage = mask ? object.GetComponent<Image>() : nullptr;
  for (int i = 0; i < count; ++i) {
    auto* graphic = dynamic_cast<Graphic*>(object.GetComponentAt(i));
    if (!graphic || !graphic->enabled()) continue;
    // The hidden image still gives the mask its shape below.
    if (mask && !mask->showMaskGraphic && graphic == maskImage) continue;
    if (shadow) {
      UiDrawContext shadowCtx = ctx;
      // The distance is scaled and its y changes sign: (2, -3) at scale 2 gives (4, 6).
      shadowCtx.offset = {shadow->effectDistance.x * space.scale, -shadow->effectDistance.y * space.scale};
      shadowCtx.colorOverride = shadow->effectColor;
      graphic->Draw(shadowCtx);
    }
    graphic->Draw(ctx);
  }
  if (object.childCount() == 0) return;

  enum class Close { None, Clip, Mask } close = Close::None;
  // A mask without an enabled image and a valid sprite falls back to the rectangle clip.
  if (mask && maskImage && maskImage->enabled() && maskImage->sprite.valid()) {
    const PixelQuad quad = UiGeometry::ToPixels(object.transform(), maskImage->DrawRect(), space);
    renderer.BeginMask(maskImage->sprite, quad.dest);
    close = Close::Mask;
  } else if (mask || clip) {
    renderer.PushClip(UiGeometry::PixelBounds(object.transform(), space));
    close = Close::Clip;
  }
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject* child = object.GetChild(i);
    // A nested canvas with its own sorting draws as a layer of its own.
    const Canvas* nested = child->GetComponent<Canvas>();
    if (nested && nested->enabled() && nested->overrideSorting) continue;
    DrawObject(*child, renderer, space, alpha);
  }
  // The kind remembered above pairs the open with its own close, so the renderer's state is
  // balanced for the next sibling.
  if (close == Close::Mask) renderer.EndMask();
  if (close == Close::Clip) renderer.PopClip();
}

}  // namespace engine
