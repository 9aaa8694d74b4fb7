/*
 * Creates an SDL texture that can be drawn into and frees it with its owner. The weak alive_ token
 * tells the destructor whether the renderer that owns the texture still exists.
 */
#include "engine/render/SdlRenderTarget.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/render/MediaLog.h"

namespace engine {

std::unique_ptr<SdlRenderTarget> SdlRenderTarget::Create(SDL_Renderer* renderer,
                                                         const std::shared_ptr<void>& rendererAlive, int width,
                                                         int height) {
  // A bad size or missing renderer is reported and gives null, so callers must check the result.
  if (!renderer || width <= 0 || height <= 0) {
    ReportMediaProblem("render",
                       "cannot create a render target of " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) {
    ReportMediaProblem("render", std::string("cannot create a render target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<SdlRenderTarget> target(new SdlRenderTarget());
  target->renderer_ = renderer;
  // Held weakly, so a target does not prolong the renderer's token.
  target->alive_ = rendererAlive;
  target->texture_ = texture;
  target->width_ = width;
  target->height_ = height;
  return target;
}

SdlRenderTarget::~SdlRenderTarget() {
  // Once the renderer is gone SDL has freed the texture with it.
  if (texture_ && !alive_.expired()) SDL_DestroyTexture(texture_);
}

}  // namespace engine
