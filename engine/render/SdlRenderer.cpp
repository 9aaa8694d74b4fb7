#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/MediaLog.h"
#include "engine/render/SdlRenderTarget.h"
#include "engine/render/Supersampler.h"

namespace engine {
namespace {

constexpr int kMaxCachedCorners = 32;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }

SDL_BlendMode PremultipliedOver() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Destination times the source's alpha, all four channels: masks a premultiplied layer.
SDL_BlendMode MultiplyBySourceAlpha() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Bilinear sample of a texture's alpha at continuous pixel coordinates (pixel centres at +0.5),
// clamped to `area` so a sprite never samples its neighbours in an atlas.
float SampleAlpha(const Texture& t, const Rect& area, float x, float y) {
  float fx = std::clamp(x - 0.5f, area.x, std::max(area.x, area.xMax() - 1));
  float fy = std::clamp(y - 0.5f, area.y, std::max(area.y, area.yMax() - 1));
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  int x1 = std::min(x0 + 1, static_cast<int>(area.xMax()) - 1);
  int y1 = std::min(y0 + 1, static_cast<int>(area.yMax()) - 1);
  x1 = std::max(x1, x0);
  y1 = std::max(y1, y0);
  float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
  float a00 = t.GetPixel(x0, y0).a, a10 = t.GetPixel(x1, y0).a;
  float a01 = t.GetPixel(x0, y1).a, a11 = t.GetPixel(x1, y1).a;
  return (a00 * (1 - ax) + a10 * ax) * (1 - ay) + (a01 * (1 - ax) + a11 * ax) * ay;
}

}  // namespace

SdlRenderer::SdlRenderer() : alive_(std::make_shared<int>(0)) {}

SdlRenderer::~SdlRenderer() { Detach(); }

void SdlRenderer::Attach(SDL_Renderer* renderer) {
  renderer_ = renderer;
  frames_.assign(1, Frame{});
  if (!renderer_) return;
  // Custom blend modes are a per-renderer feature; the software renderer refuses them.
  SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, 1, 1);
  premultipliedBlend_ = probe && SDL_SetTextureBlendMode(probe, PremultipliedOver()) == 0 &&
                        SDL_SetTextureBlendMode(probe, MultiplyBySourceAlpha()) == 0;
  if (probe) SDL_DestroyTexture(probe);
}

void SdlRenderer::Detach() {
  layers_.clear();
  corners_.clear();
  frames_.clear();
  alive_ = std::make_shared<int>(0);  // forget every GPU copy made for the old renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

SdlRenderer::ClipRect SdlRenderer::OutputClip() const {
  const Frame& f = top();
  int ox = RoundToInt(f.origin.x), oy = RoundToInt(f.origin.y);
  if (f.target) return {ox, oy, ox + f.target->width(), oy + f.target->height()};
  Vector2 size = OutputSize();
  return {0, 0, RoundToInt(size.x), RoundToInt(size.y)};
}

SdlRenderer::ClipRect SdlRenderer::EffectiveClip() const {
  ClipRect c = OutputClip();
  if (!top().clips.empty()) {
    const ClipRect& k = top().clips.back();
    c = {std::max(c.x0, k.x0), std::max(c.y0, k.y0), std::min(c.x1, k.x1), std::min(c.y1, k.y1)};
  }
  return c;
}

void SdlRenderer::ApplyClip() {
  if (!renderer_ || frames_.empty()) return;
  if (top().clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  ClipRect c = EffectiveClip();
  if (c.empty()) return;  // Skip() drops every draw instead
  int ox = RoundToInt(top().origin.x), oy = RoundToInt(top().origin.y);
  SDL_Rect r{c.x0 - ox, c.y0 - oy, c.x1 - c.x0, c.y1 - c.y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::Skip() const {
  if (!renderer_ || frames_.empty()) return true;
  if (top().discard) return true;
  return !top().clips.empty() && EffectiveClip().empty();
}

void SdlRenderer::SetTarget(SdlRenderTarget* target) {
  SDL_SetRenderTarget(renderer_, target ? target->texture() : nullptr);
}

void SdlRenderer::Clear(Color color) {
  if (!renderer_ || frames_.empty() || top().discard) return;
  Rgba8 c = Rgba8::FromColor(color);
  if (top().target) {
    // Targets hold premultiplied colour while they are drawn into.
    uint8_t px[4] = {c.r, c.g, c.b, c.a};
    Texture::Premultiply(px, 1);
    c = {px[0], px[1], px[2], px[3]};
  }
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                              const DrawOptions& options) {
  if (Skip() || dest.width <= 0 || dest.height <= 0 || options.tint.a <= 0) return;
  SDL_Texture* gpu = texture.GpuTexture(renderer_, alive_);
  if (!gpu) return;
  Rgba8 tint = Rgba8::FromColor(options.tint);
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(gpu, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(gpu, tint.a);
  SDL_Rect src{RoundToInt(source.x), RoundToInt(source.y), RoundToInt(source.width),
               RoundToInt(source.height)};
  if (src.w <= 0 || src.h <= 0) return;
  SDL_FRect dst{dest.x - top().origin.x, dest.y - top().origin.y, dest.width, dest.height};
  Vector2 pivot = options.pivot.value_or(Vector2{0.5f, 0.5f});
  SDL_FPoint center{pivot.x * dest.width, pivot.y * dest.height};
  int flip = (options.flipX ? SDL_FLIP_HORIZONTAL : 0) | (options.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, gpu, &src, &dst, options.rotation, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
  if (Skip() || rect.width <= 0 || rect.height <= 0) return;
  Rgba8 c = Rgba8::FromColor(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect r{rect.x - top().origin.x, rect.y - top().origin.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
}

const std::shared_ptr<Texture>& SdlRenderer::RoundedCorner(int radius) {
  auto it = corners_.find(radius);
  if (it != corners_.end()) return it->second;
  if (corners_.size() >= kMaxCachedCorners) corners_.clear();
  // A white rounded square with antialiased corners, sliced at the radius: a point is inside
  // within the radius of the square shrunk by it.
  const int size = radius * 2 + 2;
  auto t = std::make_shared<Texture>(size, size, Rgba8{255, 255, 255, 0});
  const float r = static_cast<float>(radius), far = static_cast<float>(size) - r;
  Supersampler::Cover(*t, {255, 255, 255, 255}, [r, far](Vector2 p) {
    const float dx = p.x - std::clamp(p.x, r, far), dy = p.y - std::clamp(p.y, r, far);
    return dx * dx + dy * dy <= r * r;
  });
  return corners_.emplace(radius, std::move(t)).first->second;
}

void SdlRenderer::FillRoundedRect(const Rect& rect, float radius, Color color) {
  if (Skip() || rect.width <= 0 || rect.height <= 0) return;
  float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
  int ri = static_cast<int>(r);
  if (ri < 1) {
    FillRect(rect, color);
    return;
  }
  float b = static_cast<float>(ri);
  Sprite corner(RoundedCorner(ri), Rect(0, 0, b * 2 + 2, b * 2 + 2), {0.5f, 0.5f}, {b, b, b, b});
  DrawOptions o;
  o.tint = color;
  DrawSliced(corner, rect, o);
}

void SdlRenderer::PushClip(const Rect& rect) {
  if (frames_.empty()) return;
  ClipRect current = EffectiveClip();
  ClipRect r{RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.xMax()), RoundToInt(rect.yMax())};
  top().clips.push_back({std::max(current.x0, r.x0), std::max(current.y0, r.y0),
                         std::min(current.x1, r.x1), std::min(current.y1, r.y1)});
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (frames_.empty() || top().clips.empty()) {
    ReportMediaProblem("render", "PopClip without a matching PushClip; ignored");
    return;
  }
  top().clips.pop_back();
  ApplyClip();
}

Rect SdlRenderer::CurrentClip() const {
  if (frames_.empty()) return {};
  ClipRect c = EffectiveClip();
  return Rect(static_cast<float>(c.x0), static_cast<float>(c.y0),
              static_cast<float>(std::max(0, c.x1 - c.x0)), static_cast<float>(std::max(0, c.y1 - c.y0)));
}

std::unique_ptr<RenderTarget> SdlRenderer::CreateTarget(int width, int height) {
  auto target = SdlRenderTarget::Create(renderer_, alive_, width, height);
  if (!target) return nullptr;
  // Start transparent: SDL leaves a new target's pixels undefined on some backends.
  SetTarget(target.get());
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SetTarget(frames_.empty() ? nullptr : top().target);
  ApplyClip();
  target->SetPremultiplied(true);
  return target;
}

std::vector<uint8_t> SdlRenderer::ReadCurrent(int width, int height) {
  // ARGB8888 is B G R A in memory: alpha stays the fourth byte for the (un)premultiply helpers.
  std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
  SDL_RenderFlush(renderer_);
  SDL_Rect all{0, 0, width, height};
  if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, bytes.data(), width * 4) != 0) {
    ReportMediaProblem("render", std::string("cannot read pixels: ") + SDL_GetError());
    std::fill(bytes.begin(), bytes.end(), 0);
  }
  return bytes;
}

void SdlRenderer::BeginTarget(RenderTarget& target, Vector2 origin) {
  if (frames_.empty()) return;
  auto* sdlTarget = dynamic_cast<SdlRenderTarget*>(&target);
  Frame f;
  f.origin = {std::round(origin.x), std::round(origin.y)};
  if (!sdlTarget || sdlTarget->renderer() != renderer_) {
    ReportMediaProblem("render", "BeginTarget with a target of another renderer; drawing dropped");
    f.discard = true;
    frames_.push_back(f);
    return;
  }
  f.target = sdlTarget;
  frames_.push_back(f);
  SetTarget(sdlTarget);
  if (!sdlTarget->premultiplied()) {
    // Its pixels were made straight for drawing; new drawing blends in premultiplied form.
    std::vector<uint8_t> px = ReadCurrent(sdlTarget->width(), sdlTarget->height());
    Texture::Premultiply(px.data(), px.size() / 4);
    SDL_UpdateTexture(sdlTarget->texture(), nullptr, px.data(), sdlTarget->width() * 4);
    sdlTarget->SetPremultiplied(true);
  }
  ApplyClip();
}

void SdlRenderer::EndTarget() {
  if (frames_.size() < 2 || top().isMask) {
    ReportMediaProblem("render", "EndTarget without a matching BeginTarget; ignored");
    return;
  }
  Frame f = top();
  if (f.target && !premultipliedBlend_) {
    std::vector<uint8_t> px = ReadCurrent(f.target->width(), f.target->height());
    Texture::Unpremultiply(px.data(), px.size() / 4);
    SDL_UpdateTexture(f.target->texture(), nullptr, px.data(), f.target->width() * 4);
    f.target->SetPremultiplied(false);
  }
  frames_.pop_back();
  if (f.target) SetTarget(top().target);
  ApplyClip();
}

void SdlRenderer::DrawTargetTexture(SDL_Texture* texture, bool premultiplied, const Rect& source,
                                    const Rect& dest, const DrawOptions& options) {
  if (Skip() || dest.width <= 0 || dest.height <= 0 || options.tint.a <= 0) return;
  Rgba8 tint = Rgba8::FromColor(options.tint);
  if (premultiplied) {
    SDL_SetTextureBlendMode(texture, PremultipliedOver());
    SDL_SetTextureColorMod(texture, ToByte(options.tint.r * options.tint.a),
                           ToByte(options.tint.g * options.tint.a), ToByte(options.tint.b * options.tint.a));
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  }
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_Rect src{RoundToInt(source.x), RoundToInt(source.y), RoundToInt(source.width),
               RoundToInt(source.height)};
  SDL_FRect dst{dest.x - top().origin.x, dest.y - top().origin.y, dest.width, dest.height};
  Vector2 pivot = options.pivot.value_or(Vector2{0.5f, 0.5f});
  SDL_FPoint center{pivot.x * dest.width, pivot.y * dest.height};
  int flip = (options.flipX ? SDL_FLIP_HORIZONTAL : 0) | (options.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, options.rotation, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawTarget(const RenderTarget& target, const Rect& dest, const DrawOptions& options) {
  auto* t = dynamic_cast<const SdlRenderTarget*>(&target);
  if (!t || t->renderer() != renderer_) {
    ReportMediaProblem("render", "DrawTarget with a target of another renderer; ignored");
    return;
  }
  for (const Frame& f : frames_) {
    if (f.target == t) {
      ReportMediaProblem("render", "DrawTarget of a target that is being drawn into; ignored");
      return;
    }
  }
  Rect all(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
  DrawTargetTexture(t->texture(), t->premultiplied(), all, dest, options);
}

Texture SdlRenderer::ReadTarget(const RenderTarget& target) {
  auto* t = dynamic_cast<const SdlRenderTarget*>(&target);
  if (!t || t->renderer() != renderer_) {
    ReportMediaProblem("render", "ReadTarget with a target of another renderer");
    return {};
  }
  SetTarget(const_cast<SdlRenderTarget*>(t));
  std::vector<uint8_t> px = ReadCurrent(t->width(), t->height());
  SetTarget(frames_.empty() ? nullptr : top().target);
  ApplyClip();
  if (t->premultiplied()) return Texture::FromPremultiplied(t->width(), t->height(), px.data(), t->width() * 4, PixelOrder::Bgra);
  Texture out(t->width(), t->height());
  uint8_t* o = out.MutablePixels();
  for (size_t i = 0; i < px.size(); i += 4) {
    o[i] = px[i + 2];
    o[i + 1] = px[i + 1];
    o[i + 2] = px[i];
    o[i + 3] = px[i + 3];
  }
  return out;
}

SdlRenderTarget* SdlRenderer::AcquireLayer(int width, int height) {
  for (auto& layer : layers_) {
    if (!layer.inUse && layer.target->width() == width && layer.target->height() == height) {
      layer.inUse = layer.usedThisFrame = true;
      return layer.target.get();
    }
  }
  auto target = SdlRenderTarget::Create(renderer_, alive_, width, height);
  if (!target) return nullptr;
  layers_.push_back({std::move(target), true, true});
  return layers_.back().target.get();
}

void SdlRenderer::BeginMask(const Sprite& mask, const Rect& dest) {
  if (frames_.empty()) return;
  Frame f;
  f.isMask = true;
  f.mask = mask;
  f.maskDest = dest;
  f.origin = top().origin;
  f.target = top().target;
  if (!mask.valid()) {
    ReportMediaProblem("render", "BeginMask with an empty mask sprite; the masked content is hidden");
    f.discard = true;
  }
  ClipRect c = EffectiveClip();
  ClipRect region{std::max(c.x0, RoundToInt(dest.x)), std::max(c.y0, RoundToInt(dest.y)),
                  std::min(c.x1, RoundToInt(dest.xMax())), std::min(c.y1, RoundToInt(dest.yMax()))};
  if (top().discard || region.empty()) f.discard = true;
  SdlRenderTarget* layer = f.discard ? nullptr : AcquireLayer(region.x1 - region.x0, region.y1 - region.y0);
  if (!f.discard && !layer) f.discard = true;
  if (f.discard) {
    frames_.push_back(f);
    return;
  }
  f.target = layer;
  f.origin = {static_cast<float>(region.x0), static_cast<float>(region.y0)};
  frames_.push_back(f);
  SetTarget(layer);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

void SdlRenderer::FinishMaskOnCpu(const Frame& f) {
  int w = f.target->width(), h = f.target->height();
  std::vector<uint8_t> px = ReadCurrent(w, h);
  const Texture& mask = *f.mask.texture;
  const Rect& area = f.mask.rect;
  for (int y = 0; y < h; ++y) {
    float wy = f.origin.y + static_cast<float>(y) + 0.5f;
    float v = (wy - f.maskDest.y) / f.maskDest.height;
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px.data() + (static_cast<size_t>(y) * w + x) * 4;
      if (p[3] == 0) continue;
      float wx = f.origin.x + static_cast<float>(x) + 0.5f;
      float u = (wx - f.maskDest.x) / f.maskDest.width;
      float m = 0;
      if (u >= 0 && u <= 1 && v >= 0 && v <= 1) {
        m = SampleAlpha(mask, area, area.x + u * area.width, area.y + v * area.height) / 255.0f;
      }
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(static_cast<float>(p[c]) * m + 0.5f);
    }
  }
  Texture::Unpremultiply(px.data(), px.size() / 4);
  SDL_UpdateTexture(f.target->texture(), nullptr, px.data(), w * 4);
  f.target->SetPremultiplied(false);
}

void SdlRenderer::FinishMaskOnGpu(const Frame& f) {
  SDL_Texture* mask = f.mask.texture->GpuTexture(renderer_, alive_);
  if (mask) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(mask, MultiplyBySourceAlpha());
    SDL_SetTextureColorMod(mask, 255, 255, 255);
    SDL_SetTextureAlphaMod(mask, 255);
    const Rect& s = f.mask.rect;
    SDL_Rect src{RoundToInt(s.x), RoundToInt(s.y), RoundToInt(s.width), RoundToInt(s.height)};
    SDL_FRect dst{f.maskDest.x - f.origin.x, f.maskDest.y - f.origin.y, f.maskDest.width,
                  f.maskDest.height};
    SDL_RenderCopyF(renderer_, mask, &src, &dst);
    SDL_SetTextureBlendMode(mask, SDL_BLENDMODE_BLEND);
  }
  f.target->SetPremultiplied(true);
}

void SdlRenderer::EndMask() {
  if (frames_.size() < 2 || !top().isMask) {
    ReportMediaProblem("render", "EndMask without a matching BeginMask; ignored");
    return;
  }
  Frame f = top();
  frames_.pop_back();
  if (f.discard) {
    ApplyClip();
    return;
  }
  if (premultipliedBlend_) {
    FinishMaskOnGpu(f);
  } else {
    FinishMaskOnCpu(f);
  }
  SetTarget(top().target);
  ApplyClip();
  Rect all(0, 0, static_cast<float>(f.target->width()), static_cast<float>(f.target->height()));
  Rect dest(f.origin.x, f.origin.y, all.width, all.height);
  DrawTargetTexture(f.target->texture(), f.target->premultiplied(), all, dest, DrawOptions{});
  for (auto& layer : layers_) {
    if (layer.target.get() == f.target) layer.inUse = false;
  }
}

void SdlRenderer::Present() {
  if (!renderer_) return;
  if (frames_.size() > 1 || (!frames_.empty() && !frames_[0].clips.empty())) {
    ReportMediaProblem("render", "frame ended with open clips, targets or masks; closing them");
    frames_.resize(1);
    frames_[0].clips.clear();
    for (auto& layer : layers_) layer.inUse = false;
    SetTarget(nullptr);
    ApplyClip();
  }
  std::erase_if(layers_, [](const PooledLayer& l) { return !l.inUse && !l.usedThisFrame; });
  for (auto& layer : layers_) layer.usedThisFrame = false;
  PresentFrame();
}

Texture SdlRenderer::ReadPixels() {
  if (!renderer_) return {};
  Vector2 size = OutputSize();
  int w = RoundToInt(size.x), h = RoundToInt(size.y);
  bool switched = !frames_.empty() && top().target;
  if (switched) SetTarget(nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::vector<uint8_t> px = ReadCurrent(w, h);
  if (switched) SetTarget(top().target);
  ApplyClip();
  Texture out(w, h);
  uint8_t* o = out.MutablePixels();
  for (size_t i = 0; i < px.size(); i += 4) {
    o[i] = px[i + 2];
    o[i + 1] = px[i + 1];
    o[i + 2] = px[i];
    o[i + 3] = px[i + 3];
  }
  return out;
}

}  // namespace engine
