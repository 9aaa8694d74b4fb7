#pragma once
// An offscreen texture that one renderer can draw into (Renderer::BeginTarget) and then draw
// like a sprite (Renderer::DrawTarget). Only the renderer that created it may use it.

namespace engine {

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  // Size in pixels, fixed at creation; asked when the target is drawn or read.
  virtual int width() const = 0;
  virtual int height() const = 0;

 protected:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
};

}  // namespace engine
