/*
 * Keeps rendered text so that a repeated request skips layout and rasterising. The list runs from
 * most to least recently used and the index maps each request to its place there, so the two must
 * change together.
 */
#include "engine/text/TextCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

void Mix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void MixFloat(size_t& h, float v) { Mix(h, std::hash<float>{}(v)); }

}  // namespace

size_t TextCache::KeyHash::operator()(const TextRequest& r) const {
  size_t h = std::hash<std::string>{}(r.markup);
  const TextSettings& s = r.settings;
  MixFloat(h, s.fontSize);
  MixFloat(h, s.color.r);
  MixFloat(h, s.color.g);
  MixFloat(h, s.color.b);
  MixFloat(h, s.color.a);
  // Each field has its own bits: align's values 0 to 2 fill bits 3 and 4, so verticalAlign starts
  // at 5.
  Mix(h, static_cast<size_t>(s.bold) | static_cast<size_t>(s.wrap) << 1 | static_cast<size_t>(s.richText) << 2 |
             static_cast<size_t>(s.align) << 3 | static_cast<size_t>(s.verticalAlign) << 5);
  MixFloat(h, s.lineSpacing);
  MixFloat(h, r.box.x);
  MixFloat(h, r.box.y);
  if (r.bestFit) {
    MixFloat(h, r.bestFit->first);
    MixFloat(h, r.bestFit->second);
  }
  return h;
}

// At least one entry must fit, or Get would evict the text it is about to return.
TextCache::TextCache(FontCache& fonts, size_t capacity) : fonts_(fonts), capacity_(std::max<size_t>(capacity, 1)) {}

// The reference lasts until its entry is evicted or Clear runs, so use it before asking for other
// text.
const RenderedText& TextCache::Get(const TextRequest& request) {
  auto found = index_.find(request);
  if (found != index_.end()) {
    // Splicing moves the node itself, so the iterator in the index stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->second;
  }
  // The fitted size goes into a copy; the key stays the request as asked, so a repeat also skips
  // the fitting.
  TextSettings settings = request.settings;
  if (request.bestFit) {
    settings.fontSize = TextLayout::BestFitSize(fonts_, request.markup, settings, request.box, request.bestFit->first,
                                                request.bestFit->second);
  }
  RenderedText rendered = TextRasterizer::Rasterize(TextLayout::Layout(fonts_, request.markup, settings, request.box));
  ++rasterizations_;
  entries_.emplace_front(request, std::move(rendered));
  index_[request] = entries_.begin();
  while (entries_.size() > capacity_) {
    // The index goes first because its key is read from the entry.
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
  return entries_.front().second;
}

void TextCache::Draw(Renderer& renderer, const TextRequest& request, Vector2 boxOrigin, Color tint) {
  const RenderedText& text = Get(request);
  if (!text.texture) return;
  const Texture& t = *text.texture;
  DrawOptions options;
  options.tint = tint;
  Rect source(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height()));
  Rect dest(std::round(boxOrigin.x) + text.offset.x, std::round(boxOrigin.y) + text.offset.y, source.width,
            source.height);
  renderer.DrawTexture(t, source, dest, options);
}

void TextCache::Clear() {
  index_.clear();
  entries_.clear();
}

}  // namespace engine
