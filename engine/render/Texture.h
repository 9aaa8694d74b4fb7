#pragma once
// CPU-side RGBA8 image with straight (not premultiplied) alpha, the form PNG files and the
// renderers' blending expect. A renderer uploads it lazily: each SDL renderer that draws the
// texture keeps one GPU copy, re-uploaded when the pixels changed since.
//
// A picture opened from a file (OpenPng) knows its size at once and decodes its pixels when they
// are first needed: its first draw or the first read of a pixel. Its CPU pixels are dropped once
// they are uploaded, unless something has read them after such a drop (a hit test, a mask): that
// reader keeps them from then on. Unload forgets both copies; they are decoded again on demand.
// A picture drawn by code can be made the same way (Deferred): its painter runs when the pixels
// are first needed, and again after a drop or an unload.
// Changing the pixels of such a picture makes it a plain in-memory texture, never dropped.
// Textures are used from one thread (the frame's).

#include <atomic>
#include <cstdint>
#include <functional>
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

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture() = default;
  Texture(int width, int height, Rgba8 fill = {});
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  ~Texture();

  // Reads a PNG file now; on failure reports why and returns null.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  // Reads only a PNG file's size now and its pixels when first needed; null, with a report, when
  // the file cannot be opened or does not start as a PNG. Pixels that turn out unreadable later
  // are reported then and read as transparent.
  static std::shared_ptr<Texture> OpenPng(const std::string& path);
  // Decodes PNG bytes in memory; on failure reports why and returns null.
  static std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes);
  // A picture of the given size whose pixels `paint` draws into a texture of that size, when they
  // are first needed; `paint` must draw the same every time it is called.
  using Painter = std::function<void(Texture&)>;
  static std::shared_ptr<Texture> Deferred(int width, int height, Painter paint);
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

  // Rows of width*4 bytes, R G B A (decoded first if need be; valid until the texture is next
  // drawn, unloaded or changed). MutablePixels marks the GPU copies stale.
  const uint8_t* pixels() const { return ReadablePixels().data(); }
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
  static bool AllOpaque(const uint8_t* rgba, size_t count);

  // The GPU copy of this texture for `renderer`, created or refreshed on demand. `rendererAlive`
  // is owned by the renderer and dies with it: a copy whose renderer is gone is forgotten, not
  // freed (SDL freed it with the renderer). Returns null if SDL cannot create the texture.
  SDL_Texture* GpuTexture(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererAlive) const;
  // True when a live renderer holds a GPU copy (the texture has been drawn).
  bool uploaded() const;
  // True when every pixel of the latest GPU copy has full alpha: an upright draw of it without a
  // translucent tint gives the same pixels copied as blended.
  bool opaque() const { return opaque_; }

  // The PNG file whose pixels these are, empty for a texture made or changed in memory.
  const std::string& sourceFile() const { return source_; }
  // True when the pixels can be made again: from a file or a painter, and not changed since.
  bool reloadable() const { return !source_.empty() || painter_; }
  // True while the CPU pixels are in memory (always, for a texture that is not reloadable).
  bool pixelsInMemory() const { return !reloadable() || !pixels_.empty(); }
  // Drops the CPU pixels and GPU copies of a reloadable picture; nothing for other textures.
  // The version changes: what is decoded again may differ, so nothing kept of it is reused.
  void Unload();

  // Frames count from the renderers' presents: a draw stamps the texture with the frame being
  // drawn, so that what the last presented frame did not show can be found.
  static void FramePresented() { framesPresented_.fetch_add(1, std::memory_order_relaxed); }
  static uint64_t framesPresented() { return framesPresented_.load(std::memory_order_relaxed); }
  uint64_t lastDrawnFrame() const { return lastDrawnFrame_; }
  // Stamps the texture as shown in the frame being drawn, for a draw a renderer keeps from an
  // earlier frame instead of drawing it again.
  void MarkDrawn() const { lastDrawnFrame_ = framesPresented() + 1; }
  // Told before the pixels of a texture stamped as shown in the frame being drawn change: a
  // renderer that holds draws back draws them first, while they still show what was drawn.
  static int WatchChangesWhileShown(std::function<void()> watcher);
  static void StopWatchingChanges(int id);

 private:
  struct GpuCopy {
    SDL_Renderer* renderer = nullptr;
    std::weak_ptr<void> alive;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    bool argb = false;  // kept in ARGB8888 (the software renderer's own order), else RGBA32
  };
  void ReleaseGpuCopies();
  // The pixels, made again from the file or painter if they are not in memory; for readers.
  const std::vector<uint8_t>& ReadablePixels() const;
  // Makes pixels_ from the file or painter when they are not in memory.
  void EnsureDecoded() const;
  // Before a change: the pixels in memory, and no longer those of the file or painter.
  void DetachFromSource();
  static uint64_t NextVersion();
  // Called first by everything that changes the pixels.
  void BeforeChange() const;

  int width_ = 0, height_ = 0;
  std::string source_;
  std::shared_ptr<const Painter> painter_;
  mutable std::vector<uint8_t> pixels_;
  // Set when the pixels were read after an upload had dropped them: they stay from then on.
  mutable bool dropped_ = false, keepPixels_ = false;
  mutable uint64_t lastDrawnFrame_ = 0;
  mutable bool opaque_ = false;  // every pixel of the latest upload has full alpha
  uint64_t version_ = NextVersion();
  mutable std::vector<GpuCopy> gpu_;
  static inline std::atomic<uint64_t> framesPresented_{0};
};

}  // namespace engine
