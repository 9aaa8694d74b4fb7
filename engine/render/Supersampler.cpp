/*
 * Turns per-pixel sample tests into pixels, either painting over an existing texture or filling a
 * new one.
 */
#include "engine/render/Supersampler.h"

namespace engine {

void Supersampler::Cover(Texture& texture, Rgba8 color, const std::function<bool(Vector2)>& inside) {
  for (int py = 0; py < texture.height(); ++py) {
    for (int px = 0; px < texture.width(); ++px) {
      const int count = Count(px, py, inside);
      // With 8 of 16 samples inside and alpha 255, the pixel gets (2040 + 8) / 16 = 128.
      if (count > 0) texture.SetPixel(px, py, {color.r, color.g, color.b, CoveredAlpha(count, color.a)});
    }
  }
}

std::shared_ptr<Texture> Supersampler::Shade(int width, int height, const std::function<Color(Vector2)>& shade) {
  auto texture = std::make_shared<Texture>(width, height);
  for (int py = 0; py < texture->height(); ++py) {
    for (int px = 0; px < texture->width(); ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      ForEachSample(px, py, [&](Vector2 p) {
        const Color c = shade(p);
        // Weighting by alpha keeps a transparent sample's colour out of the average; dividing by
        // `a` below undoes it.
        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
      });
      if (a > 0) texture->SetPixel(px, py, Rgba8::FromColor(Color(r / a, g / a, b / a, a / kSamples)));
    }
  }
  return texture;
}

}  // namespace engine
