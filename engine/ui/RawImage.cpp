/*
 * Scales the normalised uvRect to texture pixels and draws that part over the object's quad; a
 * missing or empty texture, or a fully transparent tint, draws nothing.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Draw(UiDrawContext& ctx) {
  if (!texture || texture->empty()) return;
  const Color tint = ctx.Tint(color(), stateTint());
  if (tint.a <= 0) return;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const Rect source(uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h);
  const PixelQuad quad = Quad(ctx);
  ctx.renderer.DrawTexture(*texture, source, quad.dest, Options(quad, tint));
}

}  // namespace engine
