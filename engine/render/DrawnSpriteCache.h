#pragma once
// Upright texture draws as a software SDL renderer would make them, kept from frame to frame: a
// region of a texture scaled to its drawn size and multiplied by its tint, stored in the
// renderer's own pixel format. Drawing one is a plain 1:1 blend (or, when every pixel is opaque,
// a copy) instead of a scale, a tint and a format conversion per pixel per frame.
//
// A drawing is made the second time it is asked for, in the same frame or one of the next two, so
// a size that changes every frame (an item growing, a bubble opening) never pays for one. A
// drawing not asked for during two whole frames is dropped, and the cache holds no more than its
// byte budget: what does not fit is drawn the ordinary way. A drawing asked for turned also keeps
// its pixels in memory, framed for TurnedSprite.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/TurnedSprite.h"

namespace engine {

class DrawnSpriteCache {
 public:
  // Enough for a screen's shadows, panels, labels and items at their drawn size; backgrounds and
  // other full-screen drawings are left to the kept frame picture. The sprite drawings of a session
  // through start, menu, journal and a game peaked near 20 MB with room for them, over what the
  // session's memory allows.
  static constexpr size_t kDefaultBudgetBytes = size_t{6} << 20;

  // Names one drawing: a picture (a texture at one version), its source region, the whole-pixel
  // size it is drawn at and the tint.
  struct Key {
    const Texture* texture = nullptr;
    uint64_t version = 0;
    SDL_Rect source{};
    int width = 0, height = 0;
    Rgba8 tint;
    bool operator==(const Key& o) const {
      return texture == o.texture && version == o.version && source.x == o.source.x && source.y == o.source.y &&
             source.w == o.source.w && source.h == o.source.h && width == o.width && height == o.height &&
             tint == o.tint;
    }
  };
  struct Drawing {
    SDL_Texture* texture = nullptr;  // ARGB8888, straight alpha, the tint applied
    bool opaque = false;             // every pixel has full alpha: it can be copied without blending
    TurnPicture turn;                // its pixels, once it has been asked for turned
  };

  explicit DrawnSpriteCache(size_t budgetBytes = kDefaultBudgetBytes) : budgetBytes_(budgetBytes) {}
  ~DrawnSpriteCache() { Clear(); }
  DrawnSpriteCache(const DrawnSpriteCache&) = delete;
  DrawnSpriteCache& operator=(const DrawnSpriteCache&) = delete;

  // The drawing for `key`, made now from `source` (the texture's SDL copy on `renderer`) when
  // this is its second request; null while it is not worth making or does not fit. Leaves the
  // renderer's target and clip as they were.
  const Drawing* Find(SDL_Renderer* renderer, SDL_Texture* source, const Key& key);
  // As Find, for a drawing to be turned: its pixels are read into memory too (null when they
  // cannot be, or do not fit).
  const TurnPicture* FindTurnable(SDL_Renderer* renderer, SDL_Texture* source, const Key& key);
  // Whether the drawing for `key` is made (Find would return it), without asking for it; and
  // whether its pixels are in memory (FindTurnable would return them).
  bool Contains(const Key& key) const;
  bool ContainsTurnable(const Key& key) const;
  // Whether the next Find of `key` will make its drawing: asked for once, and it fits.
  bool Pending(const Key& key) const;
  // Counts as asked for this frame, if it is kept (a drawing shown by a kept frame picture).
  void Touch(const Key& key);
  // Called when a frame is presented: drops what neither it nor the frame before asked for.
  void EndFrame();
  // Frees every drawing; called before the renderer that made them is destroyed.
  void Clear();

  size_t bytes() const { return bytes_; }
  size_t size() const { return entries_.size(); }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Drawing drawing;  // texture null while it is only a candidate
    uint64_t lastFrame = 0;
    bool failed = false;
    size_t bytes = 0;  // of the texture and the pixels in memory
  };
  // Makes the drawing's texture, and its pixels in memory when `turnable`.
  bool Make(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, bool turnable, Drawing& out);
  // Reads a made drawing's pixels into memory.
  static bool ReadTurnable(SDL_Renderer* renderer, Drawing& drawing, const Key& key);
  Entry* FindEntry(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, bool turnable);

  size_t budgetBytes_;
  size_t bytes_ = 0;
  uint64_t frame_ = 1;
  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace engine
