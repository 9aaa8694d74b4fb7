#pragma once
// A region of a texture as the interface draws it: the texture, the sub-rectangle in texture
// pixels, the pivot that rotation turns about and optional nine-slice borders.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Widths in texture pixels of the parts of a sliced sprite that keep their size.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
  constexpr bool IsZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  // In texture pixels; x, y is the top-left corner (pixel space, y down).
  Rect rect;
  // Normalised within rect: (0, 0) top-left, (1, 1) bottom-right.
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;

  Sprite() = default;
  // The whole texture, pivot at the centre.
  explicit Sprite(std::shared_ptr<Texture> t);
  Sprite(std::shared_ptr<Texture> t, Rect r, Vector2 p = {0.5f, 0.5f}, SpriteBorder b = {});

  bool valid() const { return texture && !texture->empty() && rect.width > 0 && rect.height > 0; }
  bool sliced() const { return !border.IsZero(); }
};

}  // namespace engine
