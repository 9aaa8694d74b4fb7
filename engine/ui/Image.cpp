/*
 * Draws a sprite or a plain fill over the object's rectangle and decides which points on it take a
 * hit. Draw and AcceptsHit both start from DrawRect, so the area tested for alpha is the area the
 * sprite is drawn in. Changing how DrawRect fits the sprite therefore moves both together.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

const Texture& Image::WhiteTexture() {
  // Shared, so a renderer may hold a draw of it until the draw is shown.
  static const auto white = std::make_shared<Texture>(1, 1, Rgba8{255, 255, 255, 255});
  return *white;
}

Rect Image::DrawRect() const {
  Rect r = transform().rect();
  // A sliced image keeps the whole rectangle even with preserveAspect, and an empty rectangle
  // leaves here before its height is used as a divisor.
  if (!preserveAspect || !sprite.valid() || type == ImageType::Sliced || r.width <= 0 || r.height <= 0) return r;
  const float aspect = sprite.rect.width / sprite.rect.height;
  const Vector2 pivot = transform().pivot();
  // The rectangle is too wide for the sprite, so the width shrinks and the pivot shares out the
  // spare room. A square sprite in 200 × 100 with pivot 0.5 becomes 100 wide and moves right by
  // 50.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::Draw(UiDrawContext& ctx) {
  const Color tint = ctx.Tint(color(), stateTint());
  if (tint.a <= 0) return;
  const Rect local = DrawRect();
  const PixelQuad quad = Quad(ctx, local);
  const DrawOptions options = Options(quad, tint);
  if (!sprite.valid()) {
    // Rounded corners are drawn only while the quad is unrotated, as FillRoundedRect is given no
    // rotation; a turned image is filled through FillQuad, which is not passed the radius.
    if (cornerRadius > 0 && quad.rotation == 0) {
      const float pixelsPerUnit = local.width != 0 ? quad.dest.width / local.width : ctx.space.scale;
      ctx.renderer.FillRoundedRect(quad.dest, cornerRadius * pixelsPerUnit, tint);
    } else {
      FillQuad(ctx, quad, tint);
    }
    return;
  }
  if (type == ImageType::Sliced && sprite.sliced()) {
    // Pixels per layout unit as actually drawn; a zero-width rectangle can't give that ratio, so
    // the canvas scale stands in.
    const float pixelsPerUnit = local.width != 0 ? quad.dest.width / local.width : ctx.space.scale;
    ctx.renderer.DrawSliced(sprite, quad.dest, options, std::max(pixelsPerUnitMultiplier, 0.0f) * pixelsPerUnit);
  } else {
    ctx.renderer.DrawTexture(*sprite.texture, sprite.rect, quad.dest, options);
  }
}

bool Image::AcceptsHit(Vector2 worldPoint, Vector2 screenPoint) const {
  (void)screenPoint;
  if (alphaHitTestMinimumThreshold <= 0 || !sprite.valid()) return true;
  Vector2 local;
  if (!UiGeometry::WorldToLocal(transform(), worldPoint, local)) return false;
  const Rect r = DrawRect();
  // With preserveAspect, points in the margins beside the fitted sprite miss here.
  if (!r.Contains(local) || r.width <= 0 || r.height <= 0) return false;
  // Sprite pixels have y down; the rectangle has y up.
  const float u = (local.x - r.x) / r.width, v = 1 - (local.y - r.y) / r.height;
  const int px = static_cast<int>(std::floor(sprite.rect.x + u * sprite.rect.width));
  const int py = static_cast<int>(std::floor(sprite.rect.y + v * sprite.rect.height));
  // A point on the far edge has u or v of 1 and lands one pixel past the sprite: x 32 and width 16
  // give 48, clamped to 47. Without this a neighbour in the same texture could be read.
  const int cx = std::clamp(px, static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.xMax()) - 1);
  const int cy = std::clamp(py, static_cast<int>(sprite.rect.y), static_cast<int>(sprite.rect.yMax()) - 1);
  return sprite.texture->GetPixel(cx, cy).a / 255.0f >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
