#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/CpuMaskCompositor.h"
#include "engine/render/MediaLog.h"
#include "engine/render/SdlRenderTarget.h"

namespace engine {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }

SDL_BlendMode PremultipliedOver() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Destination times the source's alpha, all four channels: masks a premultiplied layer.
SDL_BlendMode MultiplyBySourceAlpha() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Texture pixels, rounded to whole ones.
SDL_Rect PixelRect(const Rect& r) {
  return {RoundToInt(r.x), RoundToInt(r.y), RoundToInt(r.width), RoundToInt(r.height)};
}
// Window pixels as the current target's: relative to its top-left pixel at `origin`.
SDL_FRect TargetRect(const Rect& r, Vector2 origin) { return {r.x - origin.x, r.y - origin.y, r.width, r.height}; }

// Whether `dest`, turned by the draw's rotation about its pivot, can touch `area` (window pixels).
// A turned rectangle is judged by the circle around the pivot that holds it.
bool MayTouch(const Rect& dest, const DrawOptions& options, const SdlFrameStack::ClipRect& area) {
  float x0 = dest.x, y0 = dest.y, x1 = dest.x + dest.width, y1 = dest.y + dest.height;
  if (options.rotation != 0) {
    const Vector2 pivot = options.pivot.value_or(Vector2{0.5f, 0.5f});
    const float px = dest.x + pivot.x * dest.width, py = dest.y + pivot.y * dest.height;
    const float rx = std::max(pivot.x, 1 - pivot.x) * dest.width, ry = std::max(pivot.y, 1 - pivot.y) * dest.height;
    const float radius = std::sqrt(rx * rx + ry * ry);
    x0 = px - radius, y0 = py - radius, x1 = px + radius, y1 = py + radius;
  }
  return x1 > static_cast<float>(area.x0) && x0 < static_cast<float>(area.x1) && y1 > static_cast<float>(area.y0) &&
         y0 < static_cast<float>(area.y1);
}

}  // namespace

SdlRenderer::SdlRenderer() : alive_(std::make_shared<int>(0)) {}

SdlRenderer::~SdlRenderer() { Detach(); }

void SdlRenderer::Attach(SDL_Renderer* renderer) {
  renderer_ = renderer;
  frames_.Reset();
  if (!renderer_) return;
  // Custom blend modes are a per-renderer feature; the software renderer refuses them.
  SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  premultipliedBlend_ = probe && SDL_SetTextureBlendMode(probe, PremultipliedOver()) == 0 &&
                        SDL_SetTextureBlendMode(probe, MultiplyBySourceAlpha()) == 0;
  if (probe) SDL_DestroyTexture(probe);
  // Scaling and tinting cost a software renderer every pixel of every frame; a GPU does them free.
  SDL_RendererInfo info;
  keepDrawings_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::Detach() {
  // Everything kept holds SDL textures of this renderer: free them while it still exists.
  retained_.Clear();
  drawn_.Clear();
  masks_.Clear();
  layers_.clear();
  corners_.Clear();
  frames_.Clear();
  alive_ = std::make_shared<int>(0);  // forget every GPU copy made for the old renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlRenderer::ApplyClip() {
  if (!renderer_ || frames_.empty()) return;
  if (top().clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SdlFrameStack::ClipRect c = frames_.EffectiveClip(OutputSize());
  if (c.empty()) return;  // Skip() drops every draw instead
  int ox = RoundToInt(top().origin.x), oy = RoundToInt(top().origin.y);
  SDL_Rect r{c.x0 - ox, c.y0 - oy, c.x1 - c.x0, c.y1 - c.y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::Skip() const {
  if (!renderer_ || frames_.empty() || top().discard) return true;
  return !top().clips.empty() && frames_.EffectiveClip(OutputSize()).empty();
}

void SdlRenderer::SetTarget(SdlRenderTarget* target) {
  SDL_SetRenderTarget(renderer_, target ? target->texture() : nullptr);
}

bool SdlRenderer::Retaining() const { return keepDrawings_ && !frames_.empty() && frames_.openAbove() == 0; }

bool SdlRenderer::Retain(DrawCommand command) {
  if (!top().clips.empty()) {
    const SdlFrameStack::ClipRect c = frames_.EffectiveClip(OutputSize());
    command.clipped = true;
    command.clip = {c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
  }
  const bool held = retained_.Offer(command, renderer_, [this](const DrawCommand& c) { ExecuteRetained(c); });
  if (clipChanged_) ApplyClip();
  clipChanged_ = false;
  return held;
}

void SdlRenderer::SettleRetained() {
  if (!Retaining()) return;
  retained_.Settle(renderer_, [this](const DrawCommand& c) { ExecuteRetained(c); });
  if (clipChanged_) ApplyClip();
  clipChanged_ = false;
}

void SdlRenderer::ExecuteRetained(const DrawCommand& command) {
  clipChanged_ = true;
  SDL_RenderSetClipRect(renderer_, command.clipped ? &command.clip : nullptr);
  switch (command.kind) {
    case DrawCommand::Kind::Clear: {
      const Rgba8 c = Rgba8::FromColor(command.color);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderClear(renderer_);
      break;
    }
    case DrawCommand::Kind::Texture:
      DrawTextureNow(*command.texture, command.source, command.dest, command.options);
      break;
    case DrawCommand::Kind::Fill:
      FillRectNow(command.dest, command.color);
      break;
    case DrawCommand::Kind::Barrier:
      break;
  }
}

void SdlRenderer::Clear(Color color) {
  if (!renderer_ || frames_.empty() || top().discard) return;
  if (Retaining()) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Clear;
    command.color = color;
    if (retained_.Offer(command, renderer_, [this](const DrawCommand& c) { ExecuteRetained(c); })) return;
    clipChanged_ = false;
    ApplyClip();
  }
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

void SdlRenderer::Copy(SDL_Texture* texture, const Rect& source, const Rect& dest, const DrawOptions& options) {
  SDL_Rect src = PixelRect(source);
  if (src.w <= 0 || src.h <= 0) return;
  SDL_FRect dst = TargetRect(dest, top().origin);
  Vector2 pivot = options.pivot.value_or(Vector2{0.5f, 0.5f});
  SDL_FPoint center{pivot.x * dest.width, pivot.y * dest.height};
  int flip = (options.flipX ? SDL_FLIP_HORIZONTAL : 0) | (options.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, options.rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                              const DrawOptions& options) {
  if (Skip() || dest.width <= 0 || dest.height <= 0 || options.tint.a <= 0 || texture.empty()) return;
  // Nothing of it would show: its picture is not decoded for it (items parked off the screen).
  if (!MayTouch(dest, options, frames_.EffectiveClip(OutputSize()))) return;
  if (Retaining()) {
    // Shown this frame even when the kept picture stands for the draw: no unload may take it.
    texture.MarkDrawn();
    DrawCommand command;
    command.kind = DrawCommand::Kind::Texture;
    command.keep = texture.weak_from_this().lock();
    if (!command.keep) {
      // Nothing keeps it alive until a held draw would be shown: draw it now.
      SettleRetained();
      DrawTextureNow(texture, source, dest, options);
      return;
    }
    command.texture = &texture;
    command.version = texture.version();
    command.source = source;
    command.dest = dest;
    command.options = options;
    if (Retain(command)) return;
  }
  DrawTextureNow(texture, source, dest, options);
}

void SdlRenderer::DrawTextureNow(const Texture& texture, const Rect& source, const Rect& dest,
                                 const DrawOptions& options) {
  SDL_Texture* gpu = texture.GpuTexture(renderer_, alive_);
  if (!gpu) return;
  Rgba8 tint = Rgba8::FromColor(options.tint);
  if (keepDrawings_ && options.rotation == 0 && !options.flipX && !options.flipY) {
    // Whole pixels as the software renderer takes them from the float rectangle (truncated).
    const SDL_FRect dst = TargetRect(dest, top().origin);
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    const DrawnSpriteCache::Key key{&texture, texture.version(), PixelRect(source), at.w, at.h, tint};
    const DrawnSpriteCache::Drawing* drawing = CutByClip(at) ? nullptr : drawn_.Find(renderer_, gpu, key);
    if (drawing) {
      SDL_RenderCopy(renderer_, drawing->texture, nullptr, &at);
      return;
    }
  }
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(gpu, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(gpu, tint.a);
  Copy(gpu, source, dest, options);
}

bool SdlRenderer::CutByClip(const SDL_Rect& r) const {
  if (!SDL_RenderIsClipEnabled(renderer_)) return false;
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  return r.x < clip.x || r.y < clip.y || r.x + r.w > clip.x + clip.w || r.y + r.h > clip.y + clip.h;
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
  if (Skip() || rect.width <= 0 || rect.height <= 0) return;
  if (Retaining()) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Fill;
    command.dest = rect;
    command.color = color;
    if (Retain(command)) return;
  }
  FillRectNow(rect, color);
}

void SdlRenderer::FillRectNow(const Rect& rect, Color color) {
  Rgba8 c = Rgba8::FromColor(color);
  // An opaque fill gives the same pixels without blending, and a plain fill is far cheaper.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect r = TargetRect(rect, top().origin);
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::FillRoundedRect(const Rect& rect, float radius, Color color) {
  if (Skip() || rect.width <= 0 || rect.height <= 0) return;
  float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
  int ri = static_cast<int>(r);
  if (ri < 1) {
    FillRect(rect, color);
    return;
  }
  DrawOptions o;
  o.tint = color;
  DrawSliced(corners_.Corner(ri), rect, o);
}

void SdlRenderer::PushClip(const Rect& rect) {
  if (frames_.empty()) return;
  frames_.PushClip(rect, OutputSize());
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!frames_.PopClip()) {
    ReportMediaProblem("render", "PopClip without a matching PushClip; ignored");
    return;
  }
  ApplyClip();
}

Rect SdlRenderer::CurrentClip() const {
  if (frames_.empty()) return {};
  SdlFrameStack::ClipRect c = frames_.EffectiveClip(OutputSize());
  return Rect(static_cast<float>(c.x0), static_cast<float>(c.y0), static_cast<float>(std::max(0, c.x1 - c.x0)),
              static_cast<float>(std::max(0, c.y1 - c.y0)));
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
  SettleRetained();
  auto* sdlTarget = dynamic_cast<SdlRenderTarget*>(&target);
  Frame f;
  f.origin = {std::round(origin.x), std::round(origin.y)};
  if (!sdlTarget || sdlTarget->renderer() != renderer_) {
    ReportMediaProblem("render", "BeginTarget with a target of another renderer; drawing dropped");
    f.discard = true;
    frames_.Push(f);
    return;
  }
  f.target = sdlTarget;
  frames_.Push(f);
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
  if (frames_.openAbove() == 0 || top().isMask) {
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
  frames_.Pop();
  if (f.target) SetTarget(top().target);
  ApplyClip();
}

void SdlRenderer::DrawTargetTexture(SDL_Texture* texture, bool premultiplied, const Rect& source, const Rect& dest,
                                    const DrawOptions& options) {
  if (Skip() || dest.width <= 0 || dest.height <= 0 || options.tint.a <= 0) return;
  Rgba8 tint = Rgba8::FromColor(options.tint);
  if (premultiplied) {
    SDL_SetTextureBlendMode(texture, PremultipliedOver());
    SDL_SetTextureColorMod(texture, ToByte(options.tint.r * options.tint.a), ToByte(options.tint.g * options.tint.a),
                           ToByte(options.tint.b * options.tint.a));
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  }
  SDL_SetTextureAlphaMod(texture, tint.a);
  Copy(texture, source, dest, options);
}

void SdlRenderer::DrawTarget(const RenderTarget& target, const Rect& dest, const DrawOptions& options) {
  auto* t = dynamic_cast<const SdlRenderTarget*>(&target);
  if (!t || t->renderer() != renderer_) {
    ReportMediaProblem("render", "DrawTarget with a target of another renderer; ignored");
    return;
  }
  if (frames_.IsOpen(t)) {
    ReportMediaProblem("render", "DrawTarget of a target that is being drawn into; ignored");
    return;
  }
  SettleRetained();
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
  if (t->premultiplied())
    return Texture::FromPremultiplied(t->width(), t->height(), px.data(), t->width() * 4, PixelOrder::Bgra);
  return Texture::FromPixels(t->width(), t->height(), px.data(), t->width() * 4, PixelOrder::Bgra);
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
  SettleRetained();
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
  SdlFrameStack::ClipRect c = frames_.EffectiveClip(OutputSize());
  SdlFrameStack::ClipRect region{std::max(c.x0, RoundToInt(dest.x)), std::max(c.y0, RoundToInt(dest.y)),
                                 std::min(c.x1, RoundToInt(dest.xMax())), std::min(c.y1, RoundToInt(dest.yMax()))};
  if (top().discard || region.empty()) f.discard = true;
  SdlRenderTarget* layer = f.discard ? nullptr : AcquireLayer(region.x1 - region.x0, region.y1 - region.y0);
  if (!f.discard && !layer) f.discard = true;
  if (f.discard) {
    frames_.Push(f);
    return;
  }
  f.target = layer;
  f.origin = {static_cast<float>(region.x0), static_cast<float>(region.y0)};
  frames_.Push(f);
  SetTarget(layer);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

void SdlRenderer::FinishMaskOnCpu(const Frame& f) {
  int w = f.target->width(), h = f.target->height();
  std::vector<uint8_t> px = ReadCurrent(w, h);
  masks_.Apply(px, w, h, f.origin, f.mask, f.maskDest);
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
    SDL_Rect src = PixelRect(f.mask.rect);
    SDL_FRect dst = TargetRect(f.maskDest, f.origin);
    SDL_RenderCopyF(renderer_, mask, &src, &dst);
    SDL_SetTextureBlendMode(mask, SDL_BLENDMODE_BLEND);
  }
  f.target->SetPremultiplied(true);
}

void SdlRenderer::EndMask() {
  if (frames_.openAbove() == 0 || !top().isMask) {
    ReportMediaProblem("render", "EndMask without a matching BeginMask; ignored");
    return;
  }
  Frame f = top();
  frames_.Pop();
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
  if (frames_.openAbove() > 0 || (!frames_.empty() && !top().clips.empty())) {
    ReportMediaProblem("render", "frame ended with open clips, targets or masks; closing them");
    frames_.Reset();
    for (auto& layer : layers_) layer.inUse = false;
    SetTarget(nullptr);
    ApplyClip();
  }
  std::erase_if(layers_, [](const PooledLayer& l) { return !l.inUse && !l.usedThisFrame; });
  for (auto& layer : layers_) layer.usedThisFrame = false;
  if (keepDrawings_) {
    retained_.EndFrame(renderer_, [this](const DrawCommand& c) { ExecuteRetained(c); });
    if (clipChanged_) ApplyClip();
    clipChanged_ = false;
  }
  drawn_.EndFrame();
  PresentFrame();
  Texture::FramePresented();
}

Texture SdlRenderer::ReadPixels() {
  if (!renderer_) return {};
  SettleRetained();
  Vector2 size = OutputSize();
  int w = RoundToInt(size.x), h = RoundToInt(size.y);
  bool switched = !frames_.empty() && top().target;
  if (switched) SetTarget(nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::vector<uint8_t> px = ReadCurrent(w, h);
  if (switched) SetTarget(top().target);
  ApplyClip();
  return Texture::FromPixels(w, h, px.data(), w * 4, PixelOrder::Bgra);
}

}  // namespace engine
