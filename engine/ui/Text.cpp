#include "engine/ui/Text.h"

#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

Text::Text() { SetColor(Color::Black()); }

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  LayoutRebuilder::MarkLayoutForRebuild(gameObject());
}

TextSettings Text::Settings(float pixelsPerUnit) const {
  TextSettings s;
  s.fontSize = fontSize * pixelsPerUnit;
  s.color = color();
  s.bold = bold;
  s.align = alignment;
  s.verticalAlign = verticalAlignment;
  s.wrap = wrap;
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  return s;
}

void Text::Draw(UiDrawContext& ctx) {
  if (text_.empty()) return;
  const Color tint = ctx.Tint(Color::White(), stateTint());
  if (tint.a <= 0) return;
  const Rect local = transform().rect();
  const PixelQuad quad = Quad(ctx, local);
  const float pixelsPerUnit = local.height != 0 ? quad.dest.height / local.height : ctx.space.scale;
  // A box squeezed in x alone (a bubble opening) keeps its lines: the text is laid out at the
  // unsqueezed width and its picture squeezed with the box, rather than wrapped anew mid-word.
  float squeeze = 1;
  Vector2 box = quad.dest.size();
  if (local.width != 0 && pixelsPerUnit > 0) {
    const float measured = quad.dest.width / (local.width * pixelsPerUnit);
    if (std::abs(measured - 1) > 1e-4f) {
      squeeze = measured;
      box.x = local.width * pixelsPerUnit;
    }
  }
  if (squeeze <= 0) return;  // squeezed to nothing
  TextRequest request{text_, Settings(pixelsPerUnit), box, std::nullopt};
  if (bestFit) request.bestFit = std::make_pair(std::min(minSize, fontSize) * pixelsPerUnit, fontSize * pixelsPerUnit);
  const RenderedText& rendered = ctx.texts.Get(request);
  if (!rendered.texture) return;
  const Texture& texture = *rendered.texture;
  // Whole pixels keep the glyphs as sharp as they were rasterised.
  const Rect dest(std::round(quad.dest.x) + rendered.offset.x * squeeze, std::round(quad.dest.y) + rendered.offset.y,
                  static_cast<float>(texture.width()) * squeeze, static_cast<float>(texture.height()));
  const Vector2 origin{quad.dest.x + quad.pivot.x * quad.dest.width, quad.dest.y + quad.pivot.y * quad.dest.height};
  PixelQuad textQuad = quad;
  textQuad.dest = dest;
  textQuad.pivot = {(origin.x - dest.x) / dest.width, (origin.y - dest.y) / dest.height};
  ctx.renderer.DrawTexture(texture,
                           Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())), dest,
                           Options(textQuad, tint));
}

Vector2 Text::PreferredLayoutSize(float availableWidth) {
  // Measured at the canvas's pixel size, so the size that is drawn is the size that was measured.
  const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  const float maxWidth = wrap && availableWidth > 0 ? availableWidth * scale : 0;
  const Vector2 pixels = TextLayout::PreferredSize(Resources::Fonts(), text_, Settings(scale), maxWidth);
  // Rounded up with a little room, so the drawn box is never a hair too small and wraps.
  return {std::ceil(pixels.x + 0.01f) / scale, std::ceil(pixels.y + 0.01f) / scale};
}

}  // namespace engine
