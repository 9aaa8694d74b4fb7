#pragma once
// What the interface draws with. Coordinates are window pixels: origin top-left, y down;
// rotation is in degrees, clockwise on screen. The layer above converts from its layout space.
//
// Drawing happens between frames of the caller's loop: Clear, any draw calls, Present. Clip
// rectangles, render targets and masks nest and must be closed in reverse order of opening.

#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SlicedPictureCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawOptions {
  float rotation = 0;            // degrees, clockwise, about the pivot
  std::optional<Vector2> pivot;  // normalised in the destination; unset: the sprite's pivot
  Color tint = Color::White();   // multiplies the texture's colour and alpha
  bool flipX = false, flipY = false;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the drawable area in pixels. Asked whenever the caller lays out a frame.
  virtual Vector2 OutputSize() const = 0;

  // Fills the current target (the window, a render target or a mask layer) with a colour,
  // ignoring the clip rectangle. Called at the start of a frame.
  virtual void Clear(Color color) = 0;

  // Draws `source` (texture pixels) of `texture` into `dest`. Called for every textured quad;
  // DrawSprite and DrawSliced are built on it.
  virtual void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                           const DrawOptions& options) = 0;

  // Called for every plain filled rectangle (the colour's alpha blends).
  virtual void FillRect(const Rect& rect, Color color) = 0;
  // Called for every panel with rounded corners; the radius is clamped to half the short side.
  virtual void FillRoundedRect(const Rect& rect, float radius, Color color) = 0;

  // Restricts drawing to the intersection of `rect` with the current clip. Called when a
  // scroll view or a clipping group starts drawing its content; PopClip when it is done.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;
  // The clip in force, in window pixels (the whole output when none is pushed).
  virtual Rect CurrentClip() const = 0;

  // A transparent offscreen texture of the given size, or null when the backend cannot make one.
  virtual std::unique_ptr<RenderTarget> CreateTarget(int width, int height) = 0;
  // Sends drawing into `target` until EndTarget. Coordinates stay window pixels: `origin` is the
  // window position that lands on the target's top-left pixel.
  virtual void BeginTarget(RenderTarget& target, Vector2 origin) = 0;
  virtual void EndTarget() = 0;
  // Draws what was rendered into `target` like a texture.
  virtual void DrawTarget(const RenderTarget& target, const Rect& dest, const DrawOptions& options) = 0;
  // The target's pixels with straight alpha, for screenshots and tests.
  virtual Texture ReadTarget(const RenderTarget& target) = 0;

  // Everything drawn between BeginMask and EndMask shows only where `mask`, drawn into `dest`,
  // has alpha (multiplied by it). Called when a masking graphic starts and ends its subtree.
  virtual void BeginMask(const Sprite& mask, const Rect& dest) = 0;
  virtual void EndMask() = 0;

  // Shows the frame. Called once at the end of each frame.
  virtual void Present() = 0;
  // The output's current pixels with straight alpha.
  virtual Texture ReadPixels() = 0;

  // The sprite's region into `dest`, turning about the sprite's pivot unless options say otherwise.
  void DrawSprite(const Sprite& sprite, const Rect& dest, const DrawOptions& options = {});
  // A nine-sliced sprite: corners keep their size (times borderScale), edges stretch one way,
  // the centre both. Borders shrink in proportion when the destination is smaller than they are.
  // Turned, a sliced sprite drawn at one size again and again is drawn as one picture.
  void DrawSliced(const Sprite& sprite, const Rect& dest, const DrawOptions& options = {}, float borderScale = 1);

 private:
  // The sliced sprite drawn upright into a picture of width × height; null when it cannot be.
  std::shared_ptr<Texture> MakeSlicedPicture(const Sprite& sprite, int width, int height, float borderScale);

  SlicedPictureCache turnedSlices_;
};

}  // namespace engine
