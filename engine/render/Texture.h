#pragma once
// CPU-side RGBA8 image with straight (not premultiplied) alpha, the form PNG files and the
// renderers' blending expect. A renderer uploads it lazily: each SDL renderer that draws the
// texture keeps one GPU copy, re-uploaded when the pixels changed since.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 FromColor(const Color& c);
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

// Channel order of pixel data handed to FromPixels and FromPremultiplied (FreeType's colour
// glyphs and SDL's ARGB8888 read-backs are BGRA in memory).
enum class PixelOrder { Rgba, Bgra };

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, Rgba8 fill = {});
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  ~Texture();

  // Reads a PNG file; on failure reports why and returns null.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  // Decodes PNG bytes in memory; on failure reports why and returns null.
  static std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes);
  // A copy of straight-alpha pixels in either channel order (rows of `pitch` bytes).
  static Texture FromPixels(int width, int height, const uint8_t* pixels, int pitch, PixelOrder order);
  // Builds a straight-alpha texture from premultiplied pixels (rows of `pitch` bytes).
  static Texture FromPremultiplied(int width, int height, const uint8_t* pixels, int pitch, PixelOrder order);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  // Out-of-range reads give transparent black; out-of-range writes are ignored.
  Rgba8 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba8 p);
  void Fill(Rgba8 p);

  // Rows of width*4 bytes, R G B A. MutablePixels marks the GPU copies stale.
  const uint8_t* pixels() const { return pixels_.data(); }
  uint8_t* MutablePixels();
  // Changes with every change of the pixels so GPU copies know when to re-upload. Versions are
  // never reused across textures either: a texture and its version name one picture for caches.
  uint64_t version() const { return version_; }

  // PNG bytes of the image; empty (and a report) when encoding fails or the image is empty.
  std::vector<uint8_t> EncodePng() const;
  bool WritePng(const std::string& path) const;

  // In-place conversions between straight and premultiplied RGBA (count pixels).
  static void Premultiply(uint8_t* rgba, size_t count);
  static void Unpremultiply(uint8_t* rgba, size_t count);
  // Gives fully transparent pixels next to visible ones their neighbours' colour (done to the
  // uploaded copy, so linear filtering does not pull black into sprite edges).
  static void BleedIntoTransparent(uint8_t* rgba, int width, int height);

  // The GPU copy of this texture for `renderer`, created or refreshed on demand. `rendererAlive`
  // is owned by the renderer and dies with it: a copy whose renderer is gone is forgotten, not
  // freed (SDL freed it with the renderer). Returns null if SDL cannot create the texture.
  SDL_Texture* GpuTexture(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererAlive) const;

 private:
  struct GpuCopy {
    SDL_Renderer* renderer = nullptr;
    std::weak_ptr<void> alive;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };
  void ReleaseGpuCopies();
  static uint64_t NextVersion();

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = NextVersion();
  mutable std::vector<GpuCopy> gpu_;
};

}  // namespace engine
