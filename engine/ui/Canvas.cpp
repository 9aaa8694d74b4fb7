/*
 * Sizes a root canvas to the window and answers scale and mapping queries; a nested canvas passes
 * them on to the canvas on its topmost ancestor.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasScaler.h"

namespace engine {

bool Canvas::isRootCanvas() const { return gameObject() && !gameObject()->parent(); }

void Canvas::ApplyScreenSize(Vector2 pixels) {
  if (!isRootCanvas()) return;
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  scale_ = scaler && scaler->enabled() ? scaler->ScaleFor(pixels) : 1.0f;
  outputHeight_ = pixels.y;
  const Vector2 size = pixels / scale_;
  RectTransform& t = transform();
  t.SetAnchorMin({0.5f, 0.5f});
  t.SetAnchorMax({0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  // With a centred pivot, half the size puts the bottom-left corner at the origin: 1920 x 1080
  // pixels at scale 2 give a size of 960 x 540 centred at (480, 270).
  t.SetAnchoredPosition(size / 2);
  t.SetLocalRotation(0);
  t.SetLocalScale(Vector3::One());
}

float Canvas::scaleFactor() const {
  if (isRootCanvas()) return scale_;
  const Canvas* root = RootCanvasOf(gameObject());
  return root ? root->scale_ : 1.0f;
}

CanvasSpace Canvas::space() const {
  if (isRootCanvas()) return {scale_, outputHeight_};
  const Canvas* root = RootCanvasOf(gameObject());
  return root ? root->space() : CanvasSpace{};
}

Canvas* Canvas::RootCanvasOf(const GameObject* object) {
  if (!object) return nullptr;
  const GameObject* root = object;
  while (root->parent()) root = root->parent();
  return root->GetComponent<Canvas>();
}

}  // namespace engine
