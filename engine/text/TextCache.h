#pragma once
// Rendered labels kept by what they show, so a static label is rasterised once, not every
// frame. Least recently used entries go when the cache is full.

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

struct TextRequest {
  std::string markup;
  TextSettings settings;
  Vector2 box;  // see TextLayout::Layout
  // Best fit: shrink settings.fontSize within [min, max] until the text fits the box.
  std::optional<std::pair<float, float>> bestFit;
  bool operator==(const TextRequest&) const = default;
};

class TextCache {
 public:
  explicit TextCache(FontCache& fonts, size_t capacity = 256);

  // The rendered text for the request, rasterised on first use.
  const RenderedText& Get(const TextRequest& request);
  // Draws the text with its box's top-left at `boxOrigin` (window pixels), 1:1.
  void Draw(Renderer& renderer, const TextRequest& request, Vector2 boxOrigin, Color tint = Color::White());

  size_t size() const { return entries_.size(); }
  // How many requests were rasterised (not served from the cache) so far.
  size_t rasterizations() const { return rasterizations_; }
  void Clear();

 private:
  struct KeyHash {
    size_t operator()(const TextRequest& r) const;
  };
  using Entry = std::pair<TextRequest, RenderedText>;

  FontCache& fonts_;
  size_t capacity_;
  size_t rasterizations_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<TextRequest, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
