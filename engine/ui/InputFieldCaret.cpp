#include "engine/ui/InputFieldCaret.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace engine {

void InputFieldCaret::Draw(UiDrawContext& ctx) {
  InputField* f = field.get();
  if (!f || !f->isFocused() || ctx.colorOverride) return;
  // Half a second on, half a second off, from the scene's frame clock.
  const Scene* s = scene();
  if (s && std::fmod(s->time(), 1.0) >= 0.5) return;
  const Color tint = ctx.Tint(f->caretColor, Color::White());
  const PixelQuad quad = Quad(ctx, f->CaretRect());
  ctx.renderer.DrawTexture(Image::WhiteTexture(), Rect(0, 0, 1, 1), quad.dest, Options(quad, tint));
}

}  // namespace engine
