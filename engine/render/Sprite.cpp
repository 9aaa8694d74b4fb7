#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> t) : texture(std::move(t)) {
  if (texture) rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

Sprite::Sprite(std::shared_ptr<Texture> t, Rect r, Vector2 p, SpriteBorder b)
    : texture(std::move(t)), rect(r), pivot(p), border(b) {
  // Keep the region inside the texture so a wrong atlas entry cannot read past the pixels.
  if (texture) {
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    float x0 = std::clamp(rect.x, 0.0f, w), y0 = std::clamp(rect.y, 0.0f, h);
    float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
    rect = Rect(x0, y0, x1 - x0, y1 - y0);
  }
}

}  // namespace engine
