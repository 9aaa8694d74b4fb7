/*
 * Composites the glyphs of a finished layout into one texture in two passes. The first grows the
 * box's rectangle until it holds every drawable glyph, which fixes the texture's size and offset;
 * the second blends the glyphs in run order into a float buffer, which is then converted to 8-bit
 * pixels. Both passes take positions from GlyphX and GlyphY, and they must keep agreeing, because
 * the blending does no bounds checks.
 */
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Bounds {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  void Add(int ax0, int ay0, int ax1, int ay1) {
    x0 = std::min(x0, ax0);
    y0 = std::min(y0, ay0);
    x1 = std::max(x1, ax1);
    y1 = std::max(y1, ay1);
  }
};

// The pen is rounded before the glyph's own offset is added, so bitmaps land on whole pixels
// without resampling. With y down, top is subtracted: baseline 30 and top 22 start the glyph at
// row 8.
int GlyphX(const PositionedGlyph& g) { return static_cast<int>(std::lround(g.x)) + g.glyph->left; }
int GlyphY(const PositionedGlyph& g) { return static_cast<int>(std::lround(g.baseline)) - g.glyph->top; }

}  // namespace

RenderedText TextRasterizer::Rasterize(TextLayoutResult layout) {
  RenderedText out;
  // Starting from the box rounded up, the texture covers at least the whole box, even where it has
  // no text.
  Bounds b{0, 0, static_cast<int>(std::ceil(layout.boxSize.x)), static_cast<int>(std::ceil(layout.boxSize.y))};
  bool any = false;
  for (const GlyphRun& run : layout.runs) {
    for (const PositionedGlyph& g : run.glyphs) {
      if (g.glyph->width <= 0 || g.glyph->height <= 0) continue;
      b.Add(GlyphX(g), GlyphY(g), GlyphX(g) + g.glyph->width, GlyphY(g) + g.glyph->height);
      any = true;
    }
  }
  out.offset = {static_cast<float>(b.x0), static_cast<float>(b.y0)};
  int w = b.x1 - b.x0, h = b.y1 - b.y0;
  if (!any || w <= 0 || h <= 0) {
    out.layout = std::move(layout);
    return out;
  }
  // Premultiplied accumulation: colour and alpha of "source over destination".
  std::vector<float> acc(static_cast<size_t>(w) * h * 4, 0.0f);
  // Inputs are already multiplied by alpha. White at alpha 0.5 over the same gives 0.5 + 0.5 * 0.5
  // = 0.75 in every channel.
  auto over = [&](int x, int y, float r, float g, float bl, float a) {
    if (a <= 0) return;
    float* d = acc.data() + (static_cast<size_t>(y) * w + x) * 4;
    float k = 1 - a;
    d[0] = r + d[0] * k;
    d[1] = g + d[1] * k;
    d[2] = bl + d[2] * k;
    d[3] = a + d[3] * k;
  };
  for (const GlyphRun& run : layout.runs) {
    const Color& c = run.color;
    for (const PositionedGlyph& pg : run.glyphs) {
      const Glyph& gl = *pg.glyph;
      int gx = GlyphX(pg) - b.x0, gy = GlyphY(pg) - b.y0;
      for (int y = 0; y < gl.height; ++y) {
        for (int x = 0; x < gl.width; ++x) {
          // Colour glyphs keep their own colours and take only the alpha of the run's colour.
          if (gl.color) {
            Rgba8 p = gl.image.GetPixel(x, y);
            float a = static_cast<float>(p.a) / 255.0f * c.a;
            over(gx + x, gy + y, static_cast<float>(p.r) / 255.0f * a, static_cast<float>(p.g) / 255.0f * a,
                 static_cast<float>(p.b) / 255.0f * a, a);
          } else {
            float a = static_cast<float>(gl.coverage[static_cast<size_t>(y) * gl.width + x]) / 255.0f * c.a;
            over(gx + x, gy + y, c.r * a, c.g * a, c.b * a, a);
          }
        }
      }
    }
  }
  auto texture = std::make_shared<Texture>(w, h);
  uint8_t* px = texture->MutablePixels();
  for (size_t i = 0; i < acc.size(); i += 4) {
    float a = acc[i + 3];
    // Skipping empty pixels also avoids dividing by zero when the premultiplication is undone
    // below.
    if (a <= 0) continue;
    for (int k = 0; k < 3; ++k)
      px[i + k] = static_cast<uint8_t>(std::clamp(acc[i + k] / a, 0.0f, 1.0f) * 255.0f + 0.5f);
    px[i + 3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  out.texture = std::move(texture);
  out.layout = std::move(layout);
  return out;
}

}  // namespace engine
