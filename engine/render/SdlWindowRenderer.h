#pragma once
// A renderer on an SDL2 window: hardware accelerated where the machine has it, SDL's software
// renderer otherwise; linear filtering, vsync, resizable, fullscreen on demand.

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
  std::string title = "Plateful";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class SdlWindowRenderer : public SdlRenderer {
 public:
  // Opens the window; null (and a report) when there is no display or SDL refuses.
  static std::unique_ptr<SdlWindowRenderer> Create(const WindowSettings& settings);
  ~SdlWindowRenderer() override;

  // The window's size in pixels, also while a render target is being drawn into.
  Vector2 OutputSize() const override;
  SDL_Window* window() const { return window_; }
  // Window size in screen coordinates (OutputSize is in pixels; they differ on high-DPI screens).
  Vector2 WindowSize() const;
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // True when SDL gave a hardware renderer.
  bool accelerated() const { return accelerated_; }

 protected:
  void PresentFrame() override;

 private:
  SdlWindowRenderer() = default;
  SDL_Window* window_ = nullptr;
  bool accelerated_ = false;
  bool ownsVideo_ = false;
};

}  // namespace engine
