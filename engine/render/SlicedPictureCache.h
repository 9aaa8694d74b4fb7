#pragma once
// Nine-sliced sprites drawn turned, kept as one picture each at their drawn size. Turned part by
// part, a sliced beam costs nine turns (each over the whole box around its part) and shows a
// faint seam where two parts' smoothed edges meet; as one picture it turns once, seamless.
//
// A picture is made the second time its sprite is asked for at one size (by drawing the parts
// upright into a render target), so a size that changes every frame never pays for one. The
// cache holds a few pictures within a byte budget, the least recently used going first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class SlicedPictureCache {
 public:
  static constexpr size_t kBudgetBytes = size_t{4} << 20;
  static constexpr size_t kMostPictures = 8;

  struct Key {
    const Texture* texture = nullptr;
    uint64_t version = 0;
    Rect rect;
    SpriteBorder border;
    int width = 0, height = 0;
    float borderScale = 1;
    bool operator==(const Key& o) const {
      return texture == o.texture && version == o.version && rect == o.rect && border == o.border && width == o.width &&
             height == o.height && borderScale == o.borderScale;
    }
  };

  // The picture for `key`, or null: the first time it is asked for, or when it would not fit.
  // `make` draws it (null when it cannot) on the second request.
  template <class Make>
  std::shared_ptr<Texture> Find(const Key& key, Make make) {
    ++clock_;
    for (Entry& e : entries_) {
      if (!(e.key == key)) continue;
      e.lastUse = clock_;
      if (e.picture || e.failed || Bytes(key) > kBudgetBytes) return e.picture;
      std::shared_ptr<Texture> picture = make();
      e.picture = picture;
      e.failed = !picture;
      Evict(key);
      return picture;
    }
    entries_.push_back({key, nullptr, clock_, false});
    Evict(key);
    return nullptr;
  }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Key key;
    std::shared_ptr<Texture> picture;
    uint64_t lastUse = 0;
    bool failed = false;
  };
  static size_t Bytes(const Key& k) { return static_cast<size_t>(k.width) * static_cast<size_t>(k.height) * 4; }
  // Drops the least recently used entries (never the one for `keep`) until the pictures fit.
  void Evict(const Key& keep);

  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
};

}  // namespace engine
