/*
 * Turns sprite draws into DrawTexture calls, which the backend carries out. DrawSliced cuts a
 * bordered sprite into up to nine parts; a rotated one is first looked up in turnedSlices_ as a
 * single picture, which MakeSlicedPicture produces by calling DrawSliced again, upright, into a
 * render target.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Renderer::DrawSprite(const Sprite& sprite, const Rect& dest, const DrawOptions& options) {
  if (!sprite.valid()) return;
  DrawOptions o = options;
  if (!o.pivot) o.pivot = sprite.pivot;
  DrawTexture(*sprite.texture, sprite.rect, dest, o);
}

void Renderer::DrawSliced(const Sprite& sprite, const Rect& dest, const DrawOptions& options, float borderScale) {
  if (!sprite.valid()) return;
  if (!sprite.sliced()) {
    DrawSprite(sprite, dest, options);
    return;
  }
  if (options.rotation != 0) {
    const int w = static_cast<int>(std::lround(dest.width)), h = static_cast<int>(std::lround(dest.height));
    // Tint, flips and angle are not in the key because they are applied when the picture is drawn;
    // sizes are rounded, so widths 99.6 and 100.2 share one picture.
    const SlicedPictureCache::Key key{sprite.texture.get(), sprite.texture->version(), sprite.rect, sprite.border, w, h,
                                      borderScale};
    const std::shared_ptr<Texture> picture =
        w > 0 && h > 0 ? turnedSlices_.Find(key, [&] { return MakeSlicedPicture(sprite, w, h, borderScale); })
                       : nullptr;
    if (picture) {
      DrawOptions o = options;
      if (!o.pivot) o.pivot = sprite.pivot;
      DrawTexture(*picture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), dest, o);
      return;
    }
  }
  const Rect& s = sprite.rect;
  const SpriteBorder& b = sprite.border;
  // Source columns and rows of the nine parts, in texture pixels.
  float sl = std::clamp(b.left, 0.0f, s.width), sr = std::clamp(b.right, 0.0f, s.width - sl);
  // The right and bottom borders get only what the left and top ones leave, so source parts cannot
  // overlap.
  float st = std::clamp(b.top, 0.0f, s.height), sb = std::clamp(b.bottom, 0.0f, s.height - st);
  float sx[4] = {s.x, s.x + sl, s.xMax() - sr, s.xMax()};
  float sy[4] = {s.y, s.y + st, s.yMax() - sb, s.yMax()};

  float scale = std::max(borderScale, 0.0f);
  float dl = sl * scale, dr = sr * scale, dt = st * scale, db = sb * scale;
  // Borders of 20 and 20 on a width of 30 give k = 0.75, so each becomes 15 and the centre column,
  // now empty, is skipped.
  if (dl + dr > dest.width && dl + dr > 0) {
    float k = dest.width / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (dt + db > dest.height && dt + db > 0) {
    float k = dest.height / (dt + db);
    dt *= k;
    db *= k;
  }
  float dx[4] = {dest.x, dest.x + dl, dest.xMax() - dr, dest.xMax()};
  float dy[4] = {dest.y, dest.y + dt, dest.yMax() - db, dest.yMax()};
  if (options.rotation == 0) {
    // Upright parts meet on whole pixels; fractional edges, rounded part by part, leave seams.
    for (float& v : dx) v = std::round(v);
    for (float& v : dy) v = std::round(v);
  }

  Vector2 pivotNorm = options.pivot.value_or(sprite.pivot);
  // The shared pivot in window pixels; re-expressed per part it may leave the range 0 to 1: at 50,
  // for a part starting at 80 and 20 wide, it is -1.5.
  Vector2 pivot{dest.x + pivotNorm.x * dest.width, dest.y + pivotNorm.y * dest.height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
      Rect part(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
      if (src.width <= 0 || src.height <= 0 || part.width <= 0 || part.height <= 0) continue;
      // A flip mirrors the layout of the parts and each part itself.
      if (options.flipX) part.x = dest.x + dest.xMax() - part.xMax();
      // With dest from 10 to 110, a part at 10 to 30 moves to 90 to 110.
      if (options.flipY) part.y = dest.y + dest.yMax() - part.yMax();
      DrawOptions o = options;
      // Every part turns about the same point, so the sliced image rotates as one piece.
      o.pivot = Vector2{(pivot.x - part.x) / part.width, (pivot.y - part.y) / part.height};
      DrawTexture(*sprite.texture, src, part, o);
    }
  }
}

std::shared_ptr<Texture> Renderer::MakeSlicedPicture(const Sprite& sprite, int width, int height, float borderScale) {
  std::unique_ptr<RenderTarget> target = CreateTarget(width, height);
  if (!target) return nullptr;
  BeginTarget(*target, Vector2{0, 0});
  // Default options carry no rotation, so this call takes the upright path and cannot come back
  // here.
  DrawSliced(sprite, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), DrawOptions{}, borderScale);
  EndTarget();
  return std::make_shared<Texture>(ReadTarget(*target));
}

}  // namespace engine
