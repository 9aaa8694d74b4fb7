/*
 * Keeps scaled and tinted copies of texture regions as SDL textures, under a byte budget. Find and
 * FindTurnable both go through FindEntry, which notes a new key as a candidate on its first
 * request and calls Make on a later one; ReadTurnable adds pixels in memory to a drawing first
 * made without them. Touch and the Find calls stamp an entry with the current frame, and EndFrame
 * uses that stamp to drop old entries before it advances the counter. What an entry adds to bytes_
 * is also stored in the entry, so dropping it gives back the same amount.
 */
#include "engine/render/DrawnSpriteCache.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/render/MediaLog.h"

namespace engine {
namespace {

size_t Mix(size_t seed, uint64_t v) {
  return seed ^ (std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// Keeps the renderer's target and clip while a drawing is made or read, and puts them back.
class KeptTarget {
 public:
  explicit KeptTarget(SDL_Renderer* renderer)
      : renderer_(renderer), target_(SDL_GetRenderTarget(renderer)), clipped_(SDL_RenderIsClipEnabled(renderer)) {
    SDL_RenderGetClipRect(renderer, &clip_);
  }
  ~KeptTarget() {
    // The target goes back first because switching it also changes the clip in force; a clip set
    // before that would be lost.
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
  }
  KeptTarget(const KeptTarget&) = delete;
  KeptTarget& operator=(const KeptTarget&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* target_;
  bool clipped_;
  SDL_Rect clip_{};
};

// The pixels of the renderer's current target, a drawing of `key`'s size, as ARGB8888.
bool ReadDrawing(SDL_Renderer* renderer, const DrawnSpriteCache::Key& key, std::vector<uint8_t>& pixels) {
  pixels.resize(static_cast<size_t>(key.width) * key.height * 4);
  return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), key.width * 4) == 0;
}

// Going through uint32_t keeps a negative b from sign-extending over a's half; Pack(1, 2) gives
// 0x0000000100000002.
uint64_t Pack(int a, int b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

size_t DrawnSpriteCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>{}(k.texture);
  h = Mix(h, k.version);
  h = Mix(h, Pack(k.source.x, k.source.y));
  h = Mix(h, Pack(k.source.w, k.source.h));
  h = Mix(h, Pack(k.width, k.height));
  h = Mix(h, (uint64_t{k.tint.r} << 24) | (uint64_t{k.tint.g} << 16) | (uint64_t{k.tint.b} << 8) | k.tint.a);
  return h;
}

DrawnSpriteCache::Entry* DrawnSpriteCache::FindEntry(SDL_Renderer* renderer, SDL_Texture* source, const Key& key,
                                                     bool turnable) {
  if (!renderer || !source || key.width <= 0 || key.height <= 0) return nullptr;
  auto [it, first] = entries_.try_emplace(key, Entry{{}, frame_, false, 0});
  Entry& entry = it->second;
  // Stamped even when null is returned below, so candidates and failed entries also stay while
  // they are asked for.
  entry.lastFrame = frame_;
  const size_t size = static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4;
  if (entry.drawing.texture) {
    if (!turnable || !entry.drawing.turn.empty()) return &entry;
    // An upright drawing now asked for turned needs room for its pixels as well; lack of room is
    // not marked as a failure, so a later request can succeed once bytes_ falls.
    if (entry.failed || bytes_ + size > budgetBytes_) return nullptr;
    if (!ReadTurnable(renderer, entry.drawing, key)) {
      entry.failed = true;
      return nullptr;
    }
    bytes_ += entry.drawing.turn.bytes();
    entry.bytes += entry.drawing.turn.bytes();
    return &entry;
  }
  if (first || entry.failed) return nullptr;
  // A turnable drawing is weighed as texture plus pixels: 100 by 50 needs 20000 bytes upright and
  // 40000 turnable.
  if (bytes_ + size * (turnable ? 2 : 1) > budgetBytes_) return nullptr;
  if (!Make(renderer, source, key, turnable, entry.drawing)) {
    entry.failed = true;  // drawn the ordinary way from now on, without trying again each frame
    return nullptr;
  }
  entry.bytes = size + entry.drawing.turn.bytes();
  bytes_ += entry.bytes;
  return &entry;
}

// The pointer leads into the map entry: adding other keys leaves it valid, but EndFrame may drop
// it and Clear does.
const DrawnSpriteCache::Drawing* DrawnSpriteCache::Find(SDL_Renderer* renderer, SDL_Texture* source, const Key& key) {
  Entry* entry = FindEntry(renderer, source, key, false);
  return entry ? &entry->drawing : nullptr;
}

const TurnPicture* DrawnSpriteCache::FindTurnable(SDL_Renderer* renderer, SDL_Texture* source, const Key& key) {
  Entry* entry = FindEntry(renderer, source, key, true);
  // Make can succeed with its pixels unread, so an entry alone does not prove there is a picture
  // to turn.
  return entry && !entry->drawing.turn.empty() ? &entry->drawing.turn : nullptr;
}

bool DrawnSpriteCache::Contains(const Key& key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.drawing.texture;
}

bool DrawnSpriteCache::ContainsTurnable(const Key& key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && !it->second.drawing.turn.empty();
}

bool DrawnSpriteCache::Pending(const Key& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->second.drawing.texture || it->second.failed) return false;
  // Weighs the texture alone, as Find does; FindTurnable asks for twice that.
  return bytes_ + static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4 <= budgetBytes_;
}

bool DrawnSpriteCache::Make(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, bool turnable, Drawing& out) {
  SDL_Texture* drawing =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
  if (!drawing) {
    ReportMediaProblem("render", std::string("cannot keep a drawn sprite: ") + SDL_GetError());
    return false;
  }
  std::vector<uint8_t> pixels;
  bool read = false;
  {
    const KeptTarget kept(renderer);
    SDL_SetRenderTarget(renderer, drawing);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Scaled and tinted without blending: the pixels the ordinary draw would blend, kept as they are.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, key.tint.r, key.tint.g, key.tint.b);
    SDL_SetTextureAlphaMod(source, key.tint.a);
    const SDL_Rect dest{0, 0, key.width, key.height};
    SDL_RenderCopy(renderer, source, &key.source, &dest);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    read = ReadDrawing(renderer, key, pixels);
  }
  // Unread pixels count as not opaque, so blending stays on; a single alpha of 254 has the same
  // effect.
  bool opaque = read;
  for (size_t i = 3; opaque && i < pixels.size(); i += 4) opaque = pixels[i] == 255;

  SDL_SetTextureBlendMode(drawing, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  out = {drawing, opaque, {}};
  // A failed read still leaves a usable upright drawing; a later turnable request can try again
  // through ReadTurnable.
  if (turnable && read) out.turn = TurnPicture(pixels.data(), key.width, key.height, key.width * 4);
  return true;
}

bool DrawnSpriteCache::ReadTurnable(SDL_Renderer* renderer, Drawing& drawing, const Key& key) {
  std::vector<uint8_t> pixels;
  bool read = false;
  {
    const KeptTarget kept(renderer);
    SDL_SetRenderTarget(renderer, drawing.texture);
    read = ReadDrawing(renderer, key, pixels);
  }
  if (!read) {
    ReportMediaProblem("render", std::string("cannot read a drawn sprite back: ") + SDL_GetError());
    return false;
  }
  drawing.turn = TurnPicture(pixels.data(), key.width, key.height, key.width * 4);
  return true;
}

void DrawnSpriteCache::Touch(const Key& key) {
  const auto it = entries_.find(key);
  if (it != entries_.end()) it->second.lastFrame = frame_;
}

void DrawnSpriteCache::EndFrame() {
  // A drawing last asked for in frame 5 passes the ends of frames 5 and 6 and goes at the end of
  // 7, since 5 + 1 is less than 7.
  std::erase_if(entries_, [&](auto& item) {
    // Kept through one frame without it: a size that flips between two whole pixels from frame to
    // frame (float noise under a turning parent) still finds its drawing.
    if (item.second.lastFrame + 1 >= frame_) return false;
    bytes_ -= item.second.bytes;
    if (SDL_Texture* t = item.second.drawing.texture) SDL_DestroyTexture(t);
    return true;
  });
  ++frame_;
}

void DrawnSpriteCache::Clear() {
  // Entries hold plain SDL pointers, so erasing one frees no texture; each is destroyed by hand
  // first.
  for (auto& [key, entry] : entries_) {
    if (entry.drawing.texture) SDL_DestroyTexture(entry.drawing.texture);
  }
  entries_.clear();
  bytes_ = 0;
}

}  // namespace engine
