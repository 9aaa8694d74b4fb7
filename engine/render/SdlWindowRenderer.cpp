/*
 * Opens a resizable SDL window, puts a renderer on it and hands that to the shared drawing code
 * through Attach. Create is the way in, and a failure at any step reports the SDL error and
 * returns null. The destructor undoes the steps in reverse, so it also cleans up after a Create
 * that stopped halfway.
 */
#include "engine/render/SdlWindowRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/render/MediaLog.h"

namespace engine {

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ReportMediaProblem("render", std::string("no display: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer());
  // Set straight after the init succeeds, so the null returns below still balance it through the
  // destructor.
  r->ownsVideo_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A width or height of zero or less becomes 1.
  r->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (!r->window_) {
    ReportMediaProblem("render", std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (settings.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(r->window_, -1, rflags);
  if (renderer) {
    r->accelerated_ = true;
  } else {
    // The second attempt leaves out vsync and keeps render targets; accelerated_ stays false.
    renderer = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer) {
    ReportMediaProblem("render", std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  r->Attach(renderer);
  return r;
}

SdlWindowRenderer::~SdlWindowRenderer() {
  // The renderer belongs to the window, so it is let go first.
  Detach();
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 SdlWindowRenderer::OutputSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlWindowRenderer::WindowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindowRenderer::SetFullscreen(bool fullscreen) {
  if (window_ && SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    ReportMediaProblem("render", std::string("cannot change fullscreen: ") + SDL_GetError());
  }
}

bool SdlWindowRenderer::IsFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
  // modes.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindowRenderer::PresentFrame() { SDL_RenderPresent(sdlRenderer()); }

}  // namespace engine
