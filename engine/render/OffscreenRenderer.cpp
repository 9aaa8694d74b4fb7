/*
 * Sets up a software SDL renderer that draws into a surface in memory and ties their lifetimes
 * together. Create builds the surface first, then the renderer on it, and hands both to the
 * object; a failure at either step is reported and returns null.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include "engine/render/MediaLog.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height) {
  if (width <= 0 || height <= 0) {
    ReportMediaProblem("render", "offscreen renderer needs a positive size, not " + std::to_string(width) + "x" +
                                     std::to_string(height));
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    ReportMediaProblem("render", std::string("cannot create an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  // Linear filtering, or rotated and scaled sprites come out jagged.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    ReportMediaProblem("render", std::string("cannot create a software renderer: ") + SDL_GetError());
    // No object owns the surface yet, so it has to be freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  r->surface_ = surface;
  r->Attach(renderer);
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  // The renderer draws into the surface, so it is detached before the surface is freed.
  Detach();
  if (surface_) SDL_FreeSurface(surface_);
}

Vector2 OffscreenRenderer::OutputSize() const {
  return surface_ ? Vector2(static_cast<float>(surface_->w), static_cast<float>(surface_->h)) : Vector2();
}

// SDL may queue draw commands; flushing carries them out so the surface holds the finished frame.
void OffscreenRenderer::PresentFrame() { SDL_RenderFlush(sdlRenderer()); }

bool OffscreenRenderer::SavePng(const std::string& path) { return ReadPixels().WritePng(path); }

}  // namespace engine
