#pragma once
// A render target texture of one SDL renderer. Knows whether its pixels are premultiplied
// (drawn on the GPU with a premultiplied blend) or were turned back into straight alpha.

#include <memory>

#include "engine/render/RenderTarget.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderTarget : public RenderTarget {
 public:
  // Null when SDL cannot create the texture (reported).
  static std::unique_ptr<SdlRenderTarget> Create(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererAlive,
                                                 int width, int height);
  ~SdlRenderTarget() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Texture* texture() const { return texture_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool premultiplied() const { return premultiplied_; }
  void SetPremultiplied(bool value) { premultiplied_ = value; }

 private:
  SdlRenderTarget() = default;

  SDL_Renderer* renderer_ = nullptr;
  std::weak_ptr<void> alive_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool premultiplied_ = true;
};

}  // namespace engine
