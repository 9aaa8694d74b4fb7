#pragma once
// A renderer that needs no display: SDL's software renderer drawing into a surface. Tests,
// screenshots and the command-line tools draw with it.

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class OffscreenRenderer : public SdlRenderer {
 public:
  // Null (and a report) when the size is not positive or SDL cannot make the surface.
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height);
  ~OffscreenRenderer() override;

  Vector2 OutputSize() const override;

  // Writes the current pixels as a PNG file; false (and a report) on failure.
  bool SavePng(const std::string& path);

 protected:
  void PresentFrame() override;

 private:
  OffscreenRenderer() = default;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
