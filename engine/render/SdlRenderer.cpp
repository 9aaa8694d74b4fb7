/*
 * Draws textures, fills, clips, masks and render targets through SDL, at once or held until
 * Present. Public draws build a DrawCommand and pass it to Hold; if it is not held, the matching
 * "Now" method draws it. On a software renderer, output draws go to retained_ and a mask on the
 * output becomes one held layer, both run later by ExecuteRetained. The top of frames_ supplies
 * the origin and clip, so SDL's target and clip must be restored whenever that stack changes.
 * SettleRetained must precede work that held commands cannot describe.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/CpuMaskCompositor.h"
#include "engine/render/MediaLog.h"
#include "engine/render/SdlRenderTarget.h"
#include "engine/render/TurnedSprite.h"

namespace engine {
namespace {

// Out-of-range values are clamped before the cast, and adding 0.5 rounds to nearest: 0.5 gives
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }

// Adds the source in full to the destination times (1 - source alpha), for colour and alpha alike,
// so the source colour must already be multiplied by its alpha.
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
// Whole pixels as the software renderer takes them from a float rectangle (truncated).
SDL_Rect WholePixels(const Rect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}
// True when some of `r` lies outside `clip`; a rectangle that just reaches the clip's edges is not
// cut.
bool CutBy(const SDL_Rect& r, const SDL_Rect& clip) {
  return r.x < clip.x || r.y < clip.y || r.x + r.w > clip.x + clip.w || r.y + r.h > clip.y + clip.h;
}
// The kept drawing a texture draw comes from (its size does not depend on the target's origin).
DrawnSpriteCache::Key SpriteKey(const DrawCommand& command) {
  // This must give the same key that DrawTextureNow builds, or ExactWhenCut would look up a
  // different drawing.
  const SDL_Rect at = WholePixels(command.dest);
  return {
      command.texture, command.version, PixelRect(command.source), at.w, at.h, Rgba8::FromColor(command.options.tint)};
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
    // The farther side from the pivot on each axis gives the circle's radius: a 100x100 sprite
    // with its pivot at the centre gets 50 and 50, so about 70.7, which holds it at any angle.
    const float rx = std::max(pivot.x, 1 - pivot.x) * dest.width, ry = std::max(pivot.y, 1 - pivot.y) * dest.height;
    const float radius = std::sqrt(rx * rx + ry * ry);
    x0 = px - radius, y0 = py - radius, x1 = px + radius, y1 = py + radius;
  }
  // The comparisons are strict, so a rectangle that only meets the area's edge counts as outside.
  return x1 > static_cast<float>(area.x0) && x0 < static_cast<float>(area.x1) && y1 > static_cast<float>(area.y0) &&
         y0 < static_cast<float>(area.y1);
}

}  // namespace

// Held draws refer to textures by address and do not copy their pixels, so the callback settles
// what is held. alive_ is a token whose replacement in Detach tells targets that their renderer is
// gone.
SdlRenderer::SdlRenderer()
    : alive_(std::make_shared<int>(0)), changeWatch_(Texture::WatchChangesWhileShown([this] { SettleRetained(); })) {}

SdlRenderer::~SdlRenderer() {
  // Stopped first, so the callback cannot reach a renderer that is being taken apart.
  Texture::StopWatchingChanges(changeWatch_);
  Detach();
}

void SdlRenderer::Attach(SDL_Renderer* renderer) {
  renderer_ = renderer;
  frames_.Reset();
  if (!renderer_) return;
  // Custom blend modes are a per-renderer feature; the software renderer refuses them.
  SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  // Both blend modes have to work, because masks need the second as well as the first; otherwise
  // masks and targets are finished on the CPU.
  premultipliedBlend_ = probe && SDL_SetTextureBlendMode(probe, PremultipliedOver()) == 0 &&
                        SDL_SetTextureBlendMode(probe, MultiplyBySourceAlpha()) == 0;
  if (probe) SDL_DestroyTexture(probe);
  // Scaling and tinting cost a software renderer every pixel of every frame; a GPU does them free.
  SDL_RendererInfo info;
  // This flag also switches on retained frames: without it Retaining() is false and draws go to
  // SDL at once.
  keepDrawings_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::Detach() {
  // Everything kept holds SDL textures of this renderer: free them while it still exists.
  retained_.Clear();
  drawn_.Clear();
  if (turnScratch_) SDL_DestroyTexture(turnScratch_);
  turnScratch_ = nullptr;
  turnScratchWidth_ = turnScratchHeight_ = 0;
  masks_.Clear();
  // Pooled targets destroy their textures only while the token lives, so they go before alive_ is
  // replaced.
  layers_.clear();
  corners_.Clear();
  frames_.Clear();
  alive_ = std::make_shared<int>(0);  // forget every GPU copy made for the old renderer
  // Targets still owned by callers see an expired token from here on and leave their textures to
  // SDL.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

// Passes the top frame's clip to SDL. It has to run after a change of target, frame or clip, and
// after held commands were executed, since those set clips of their own.
void SdlRenderer::ApplyClip() {
  if (!renderer_ || frames_.empty()) return;
  if (top().clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SdlFrameStack::ClipRect c = frames_.EffectiveClip(OutputSize());
  if (c.empty()) return;  // Skip() drops every draw instead
  int ox = RoundToInt(top().origin.x), oy = RoundToInt(top().origin.y);
  // SDL expects pixels of the current target: a window clip of 110..150 in a layer at 100 starts
  // at 10 and is 40 wide.
  SDL_Rect r{c.x0 - ox, c.y0 - oy, c.x1 - c.x0, c.y1 - c.y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

// The common guard before drawing. An empty clip must be caught here, because ApplyClip leaves
// SDL's old clip in place for it.
bool SdlRenderer::Skip() const {
  if (!renderer_ || frames_.empty() || top().discard) return true;
  return !top().clips.empty() && frames_.EffectiveClip(OutputSize()).empty();
}

void SdlRenderer::SetTarget(SdlRenderTarget* target) {
  SDL_SetRenderTarget(renderer_, target ? target->texture() : nullptr);
}

// True only for draws straight onto a software renderer's output; targets and masks above it take
// other paths.
bool SdlRenderer::Retaining() const { return keepDrawings_ && !frames_.empty() && frames_.openAbove() == 0; }

// Stores the clip relative to the current target, as ExecuteRetained later hands it to SDL
// unchanged. It must be called while the frame the draw belongs to is on top.
DrawCommand SdlRenderer::WithClip(DrawCommand command) const {
  if (!top().clips.empty()) {
    const SdlFrameStack::ClipRect c = frames_.EffectiveClip(OutputSize());
    command.clipped = true;
    command.clip = {c.x0 - RoundToInt(top().origin.x), c.y0 - RoundToInt(top().origin.y), c.x1 - c.x0, c.y1 - c.y0};
  }
  return command;
}

bool SdlRenderer::Retain(DrawCommand command) {
  const Vector2 size = OutputSize();
  // Offer cuts the command's bounds to this size, so it is refreshed first.
  retained_.SetOutputSize(RoundToInt(size.x), RoundToInt(size.y));
  return retained_.Offer(WithClip(std::move(command)));
}

// Only a mask directly above the output is deferred, and only until MaterializeLayer gives it a
// real target.
bool SdlRenderer::Deferring() const { return frames_.openAbove() == 1 && top().deferred; }

// Decides between later and now. On the output the command is offered to retained_, in a deferred
// layer it is appended to the contents, and elsewhere it is only noted. False means the caller has
// to draw it.
bool SdlRenderer::Hold(DrawCommand command) {
  if (Retaining()) return Retain(std::move(command));
  if (Deferring()) {
    layerContents_->contents.push_back(WithClip(std::move(command)));
    return true;
  }
  NoteInLayer(std::move(command));
  return false;
}

// Turns a deferred layer into a real one, for work that cannot wait. The noted draws are replayed
// into it, and later ones are drawn at once while NoteInLayer keeps the list complete. EndMask
// then takes its ordinary path.
void SdlRenderer::MaterializeLayer() {
  if (!Deferring()) return;
  Frame& f = top();
  // Cleared before the replay so that the frame counts as a normal target from here on.
  f.deferred = false;
  f.target = AcquireLayer(f.width, f.height);
  if (!f.target) {
    // Without a texture the mask's content is dropped, but the frame stays on the stack so EndMask
    // still finds its match.
    f.discard = true;
    layerContents_.reset();
    return;
  }
  SetTarget(f.target);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Entry 0 is the mask itself, which is applied when the layer is finished.
  for (size_t i = 1; i < layerContents_->contents.size(); ++i) {
    ExecuteRetained(layerContents_->contents[i], nullptr);
    layerContents_->contents[i].keep.reset();
  }
  ApplyClip();
}

// Draws a deferred layer while the frame is being presented, and reports in `unsettled` whether a
// draw inside will differ next frame. The caller sets its clip again and returns the layer to the
// pool.
SdlRenderTarget* SdlRenderer::DrawLayer(const DrawCommand& layerDraw, bool& unsettled) {
  const DrawCommand& maskDraw = layerDraw.contents.front();
  SdlRenderTarget* layer = AcquireLayer(RoundToInt(layerDraw.dest.width), RoundToInt(layerDraw.dest.height));
  if (!layer || !maskDraw.keep) return nullptr;
  // This runs in the middle of repainting the kept picture, so the target in force is remembered
  // and restored.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  Frame f;
  f.isMask = true;
  f.target = layer;
  f.origin = {layerDraw.dest.x, layerDraw.dest.y};
  f.mask = Sprite(std::const_pointer_cast<Texture>(maskDraw.keep), maskDraw.source);
  f.maskDest = maskDraw.dest;
  // The temporary frame supplies the origin from which the inner draws work out their place in the
  // layer.
  frames_.Push(f);
  SetTarget(layer);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  for (size_t i = 1; i < layerDraw.contents.size(); ++i) {
    if (ExecuteRetained(layerDraw.contents[i], nullptr)) unsettled = true;
  }
  FinishMaskOnCpu(top());
  frames_.Pop();
  SDL_SetRenderTarget(renderer_, previous);
  return layer;
}

// Records a draw that is also drawn at once, so the finished layer can still be compared with the
// last frame's. Its texture need not be kept alive, as its pixels are already in the layer.
void SdlRenderer::NoteInLayer(DrawCommand command) {
  if (!layerContents_) return;
  if (frames_.openAbove() != 1 || !top().isMask) {
    // Such a layer equals no other, so it is treated as changed.
    layerContents_->describable = false;  // drawn into something inside the layer
    return;
  }
  command.keep.reset();
  layerContents_->contents.push_back(WithClip(std::move(command)));
}

// Brings everything waiting into real pixels. A deferred layer is drawn first; inside a layer or
// target the method then stops, and draws held for the output stay held because they go to other
// pixels.
void SdlRenderer::SettleRetained() {
  MaterializeLayer();
  if (layerContents_) layerContents_->describable = false;
  if (!Retaining()) return;
  retained_.Settle([this](const DrawCommand& c, const SDL_Rect* within) { return ExecuteRetained(c, within); });
  ApplyClip();
}

// Runs one held command on the current target, cut to `within` when given. It leaves SDL's clip
// changed, so code that goes on drawing normally must call ApplyClip afterwards.
bool SdlRenderer::ExecuteRetained(const DrawCommand& command, const SDL_Rect* within) {
  // The huge rectangle stands for no clip, so intersecting it with `within` gives `within` itself.
  SDL_Rect clip = command.clipped ? command.clip : SDL_Rect{0, 0, 1 << 30, 1 << 30};
  if (within && !SDL_IntersectRect(&clip, within, &clip)) return false;
  bool unsettled = false;
  SDL_RenderSetClipRect(renderer_, command.clipped || within ? &clip : nullptr);
  // Whether a sprite may come from its kept drawing is judged by the draw's own clip, as when it
  // was first drawn, not by the damaged rectangle it is drawn again in.
  sceneClip_ = command.clipped ? &command.clip : nullptr;
  judgeBySceneClip_ = true;
  switch (command.kind) {
    case DrawCommand::Kind::Clear: {
      const Rgba8 c = Rgba8::FromColor(command.color);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      if (within) {
        // A clear ignores the clip: only the damaged rectangle is cleared.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
      } else {
        SDL_RenderClear(renderer_);
      }
      break;
    }
    case DrawCommand::Kind::Texture:
      unsettled = DrawTextureNow(*command.texture, command.source, command.dest, command.options);
      break;
    case DrawCommand::Kind::Fill:
      FillRectNow(command.dest, command.color);
      break;
    case DrawCommand::Kind::Layer: {
      // A layer that was already drawn during the frame brings its pixels along; a deferred one is
      // drawn only here, when it is needed.
      SdlRenderTarget* drawn = command.layer ? nullptr : DrawLayer(command, unsettled);
      SDL_Texture* pixels = command.layer ? command.layer : drawn ? drawn->texture() : nullptr;
      if (!pixels) break;
      SDL_RenderSetClipRect(renderer_, command.clipped || within ? &clip : nullptr);  // drawing it moved the target
      // As EndMask draws a layer: straight alpha, 1:1.
      SDL_SetTextureBlendMode(pixels, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(pixels, 255, 255, 255);
      SDL_SetTextureAlphaMod(pixels, 255);
      Copy(pixels, Rect(0, 0, command.dest.width, command.dest.height), command.dest, DrawOptions{});
      for (auto& layer : layers_) {
        // Back to the pool after its copy, so another layer of the same size can use it.
        if (layer.target.get() == drawn) layer.inUse = false;
      }
      break;
    }
    case DrawCommand::Kind::Barrier:
      break;
  }
  judgeBySceneClip_ = false;
  sceneClip_ = nullptr;
  return unsettled;
}

// Tells RetainedFrame whether a damaged rectangle may cut this draw. A false answer makes the
// rectangle grow around it, so doubtful cases return false at the cost of more redrawing.
bool SdlRenderer::ExactWhenCut(const DrawCommand& command) const {
  switch (command.kind) {
    case DrawCommand::Kind::Clear:
    case DrawCommand::Kind::Fill:
    case DrawCommand::Kind::Layer:  // drawn 1:1
      return true;
    case DrawCommand::Kind::Barrier:
      return false;
    case DrawCommand::Kind::Texture:
      break;
  }
  const DrawOptions& o = command.options;
  const DrawnSpriteCache::Key key = SpriteKey(command);
  // Turned from its kept pixels, each pixel the same however the draw is cut; by SDL, not.
  if (o.rotation != 0 || o.flipX || o.flipY) return drawn_.ContainsTurnable(key);
  // A plain blit: clipping drops pixels, samples none anew.
  if (key.source.w == key.width && key.source.h == key.height) return true;
  const SDL_Rect at = WholePixels(command.dest);
  // Matches DrawTextureNow, which does not use a kept drawing when the draw's own clip cuts it.
  if (command.clipped && CutBy(at, command.clip)) return false;  // SDL scales such a draw itself
  return drawn_.Contains(key);
}

void SdlRenderer::Clear(Color color) {
  // Skip() is not used, because SDL's clear ignores the clip, even an empty one.
  if (!renderer_ || frames_.empty() || top().discard) return;
  MaterializeLayer();  // a layer's clear is premultiplied: drawn as it comes
  // Making the layer may have failed and discarded the frame.
  if (top().discard) return;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Clear;
  command.color = color;
  if (Hold(command)) return;
  Rgba8 c = Rgba8::FromColor(color);
  if (top().target) {
    // Targets hold premultiplied colour while they are drawn into.
    uint8_t px[4] = {c.r, c.g, c.b, c.a};
    Texture::Premultiply(px, 1);
    // For example, (200, 100, 0) at alpha 128 is stored as about (100, 50, 0).
    c = {px[0], px[1], px[2], px[3]};
  }
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

// The shared path for drawing through SDL with scaling, turning and flipping; blend mode and
// colour must be set on the texture beforehand. The source is rounded to whole pixels, and one
// that rounds to nothing is not drawn.
void SdlRenderer::Copy(SDL_Texture* texture, const Rect& source, const Rect& dest, const DrawOptions& options) {
  SDL_Rect src = PixelRect(source);
  if (src.w <= 0 || src.h <= 0) return;
  SDL_FRect dst = TargetRect(dest, top().origin);
  Vector2 pivot = options.pivot.value_or(Vector2{0.5f, 0.5f});
  // SDL measures the turning point from the destination's corner: a centred pivot on 80x40 gives
  // (40, 20).
  SDL_FPoint center{pivot.x * dest.width, pivot.y * dest.height};
  int flip = (options.flipX ? SDL_FLIP_HORIZONTAL : 0) | (options.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, options.rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                              const DrawOptions& options) {
  if (Skip() || dest.width <= 0 || dest.height <= 0 || options.tint.a <= 0 || texture.empty()) return;
  // Nothing of it would show: its picture is not decoded for it (items parked off the screen).
  if (!MayTouch(dest, options, frames_.EffectiveClip(OutputSize()))) return;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Texture;
  command.texture = &texture;
  command.version = texture.version();
  command.source = source;
  command.dest = dest;
  command.options = options;
  if (Retaining() || Deferring()) {
    // Shown this frame even when the kept picture stands for the draw: no unload may take it.
    texture.MarkDrawn();
    // Null when no shared_ptr owns the texture, as with one on the stack.
    command.keep = texture.weak_from_this().lock();
    if (!command.keep) {
      // Nothing keeps it alive until a held draw would be shown: what is held is drawn, then it.
      SettleRetained();
      // Settling can discard the layer. Otherwise Hold refuses the command below and the texture
      // is drawn while it still exists.
      if (Skip()) return;
    }
  }
  if (!Hold(std::move(command))) DrawTextureNow(texture, source, dest, options);
}

// Draws a texture on the current target, from a kept drawing when there is one, else through SDL.
// True means that the same draw should look different next frame, once its kept drawing exists, so
// the area must be repainted then.
bool SdlRenderer::DrawTextureNow(const Texture& texture, const Rect& source, const Rect& dest,
                                 const DrawOptions& options) {
  SDL_Texture* gpu = texture.GpuTexture(renderer_, alive_);
  if (!gpu) return false;
  bool unsettled = false;
  Rgba8 tint = Rgba8::FromColor(options.tint);
  if (keepDrawings_) {
    const SDL_FRect dst = TargetRect(dest, top().origin);
    // Kept drawings are placed on truncated target pixels: 10.7 becomes 10.
    const SDL_Rect at = WholePixels(Rect(dst.x, dst.y, dst.w, dst.h));
    const DrawnSpriteCache::Key key{&texture, texture.version(), PixelRect(source), at.w, at.h, tint};
    if (options.rotation != 0 || options.flipX || options.flipY) {
      // Turned from the drawing's pixels, whole or cut alike.
      const TurnPicture* picture = drawn_.FindTurnable(renderer_, gpu, key);
      if (picture && DrawTurned(*picture, dst, options)) return false;
      unsettled = drawn_.Pending(key);
    } else {
      const bool cut = CutByClip(at);
      // A draw cut by its clip goes through SDL and is not reported as unsettled, since the next
      // frame will draw it the same way.
      const DrawnSpriteCache::Drawing* drawing = cut ? nullptr : drawn_.Find(renderer_, gpu, key);
      if (drawing) {
        SDL_RenderCopy(renderer_, drawing->texture, nullptr, &at);
        return false;
      }
      unsettled = !cut && drawn_.Pending(key);
    }
  }
  // A turned draw leaves transparent corners around the picture, which only blending keeps out.
  const bool copied = texture.opaque() && tint.a == 255 && options.rotation == 0;
  SDL_SetTextureBlendMode(gpu, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(gpu, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(gpu, tint.a);
  Copy(gpu, source, dest, options);
  return unsettled;
}

// Computes the turned pixels on the CPU in a scratch texture and copies them to the target. True
// means done, even when nothing was visible; false sends the caller back to SDL's own turning.
bool SdlRenderer::DrawTurned(const TurnPicture& picture, const SDL_FRect& dest, const DrawOptions& options) {
  const Vector2 pivot = options.pivot.value_or(Vector2{0.5f, 0.5f});
  TurnedSprite::Placement placement;
  placement.x = dest.x, placement.y = dest.y, placement.width = dest.w, placement.height = dest.h;
  placement.degrees = options.rotation;
  placement.pivotX = dest.x + pivot.x * dest.w, placement.pivotY = dest.y + pivot.y * dest.h;
  placement.flipX = options.flipX, placement.flipY = options.flipY;
  const TurnedSprite turned(picture, placement);

  // The pixels of the target drawn into: a render target's own, else the output's.
  int targetWidth = 0, targetHeight = 0;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (target ? SDL_QueryTexture(target, nullptr, nullptr, &targetWidth, &targetHeight) != 0
             : SDL_GetRendererOutputSize(renderer_, &targetWidth, &targetHeight) != 0)
    return false;
  TurnedSprite::Box region{0, 0, targetWidth, targetHeight};
  // The clip in force includes any damaged rectangle, so only the pixels needed are computed.
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    region = region.Intersect({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
  }
  region = region.Intersect(turned.Bounds());
  if (region.empty()) return true;
  // Strips follow the turned shape, so the empty corners of its bounding box need not be computed
  // or copied.
  const std::vector<TurnedSprite::Box> strips = turned.Strips(region, kTurnStripWidth);
  if (strips.empty()) return true;

  const int w = region.x1 - region.x0, h = region.y1 - region.y0;
  if (!turnScratch_ || turnScratchWidth_ < w || turnScratchHeight_ < h) {
    if (turnScratch_) SDL_DestroyTexture(turnScratch_);
    // The scratch only grows: a 200x100 one asked for 120x300 becomes 200x300, so alternating
    // shapes do not recreate it each time.
    turnScratchWidth_ = std::max(w, turnScratchWidth_), turnScratchHeight_ = std::max(h, turnScratchHeight_);
    turnScratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     turnScratchWidth_, turnScratchHeight_);
    if (!turnScratch_) {
      // Zero sizes make the next call try again.
      turnScratchWidth_ = turnScratchHeight_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(turnScratch_, SDL_BLENDMODE_BLEND);
  }
  // Locking waits for draws queued from the scratch picture, so one scratch serves every turn.
  void* pixels = nullptr;
  int pitch = 0;
  const SDL_Rect all{0, 0, w, h};
  if (SDL_LockTexture(turnScratch_, &all, &pixels, &pitch) != 0) return false;
  for (const TurnedSprite::Box& strip : strips) {
    // The pitch is in bytes and the pixels take four each, hence the division. Positions count
    // from the region's corner, which sits at the scratch's 0, 0.
    uint32_t* at = static_cast<uint32_t*>(pixels) + static_cast<ptrdiff_t>(strip.y0 - region.y0) * (pitch / 4) +
                   (strip.x0 - region.x0);
    turned.Draw(strip, at, pitch / 4);
  }
  SDL_UnlockTexture(turnScratch_);
  for (const TurnedSprite::Box& strip : strips) {
    // Only the strips are copied, because the scratch holds no defined pixels between them.
    const SDL_Rect from{strip.x0 - region.x0, strip.y0 - region.y0, strip.x1 - strip.x0, strip.y1 - strip.y0};
    const SDL_Rect to{strip.x0, strip.y0, from.w, from.h};
    SDL_RenderCopy(renderer_, turnScratch_, &from, &to);
  }
  return true;
}

// During held commands the draw's own clip decides, not SDL's, which may be narrowed to a damaged
// rectangle. Otherwise a sprite would switch between its kept drawing and SDL's scaling from one
// repaint to the next.
bool SdlRenderer::CutByClip(const SDL_Rect& r) const {
  if (judgeBySceneClip_) return sceneClip_ && CutBy(r, *sceneClip_);
  if (!SDL_RenderIsClipEnabled(renderer_)) return false;
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  return CutBy(r, clip);
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
  if (Skip() || rect.width <= 0 || rect.height <= 0) return;
  DrawCommand command;
  command.kind = DrawCommand::Kind::Fill;
  command.dest = rect;
  command.color = color;
  if (!Hold(std::move(command))) FillRectNow(rect, color);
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
  // The radius is limited to half the shorter side: 30 on a 100x20 rectangle becomes 10, which
  // uses a 22-pixel corner sprite.
  float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
  int ri = static_cast<int>(r);
  // Corner needs a radius of at least 1, so smaller ones are filled as plain rectangles.
  if (ri < 1) {
    FillRect(rect, color);
    return;
  }
  DrawOptions o;
  o.tint = color;
  DrawSliced(corners_.Corner(ri), rect, o);
}

// Opens a clip in window pixels on the top frame, cut by the one in force. It must be closed
// before that frame ends.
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
  // Clips that do not meet can leave x1 below x0, so the size is held at zero or more.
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
  // Clearing needed the new texture as target; the frame in progress gets its own target and clip
  // back.
  SetTarget(frames_.empty() ? nullptr : top().target);
  ApplyClip();
  target->SetPremultiplied(true);
  return target;
}

// Reads from whichever target SDL has set, so callers must select it first and pass its size. A
// failed read is reported and gives transparent black in the full size, so callers can go on
// without a check.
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

// Makes a target the top frame until EndTarget. The origin is rounded so window pixels map onto
// whole target pixels, and held draws are settled because commands cannot describe a target's
// content.
void SdlRenderer::BeginTarget(RenderTarget& target, Vector2 origin) {
  if (frames_.empty()) return;
  SettleRetained();
  auto* sdlTarget = dynamic_cast<SdlRenderTarget*>(&target);
  Frame f;
  f.origin = {std::round(origin.x), std::round(origin.y)};
  if (!sdlTarget || sdlTarget->renderer() != renderer_) {
    ReportMediaProblem("render", "BeginTarget with a target of another renderer; drawing dropped");
    f.discard = true;
    // The frame is pushed even though it drops its draws, so the matching EndTarget closes this
    // one and not its parent.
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
  // Copied, because Pop destroys the frame and its fields are needed afterwards.
  Frame f = top();
  // Without the custom blend mode SDL can only draw straight alpha, so the pixels are converted
  // back before the target is used as a picture.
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
    // A premultiplied source is added as it is, so the tint has to carry its own alpha: white at
    // alpha 0.5 gives a colour factor of 128 as well as an alpha factor of 128.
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
  // A texture cannot be source and destination of the same draw.
  if (frames_.IsOpen(t)) {
    ReportMediaProblem("render", "DrawTarget of a target that is being drawn into; ignored");
    return;
  }
  // The target's pixels may change before the frame is presented, so this draw cannot wait and
  // everything held before it must be drawn first.
  SettleRetained();
  Rect all(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
  DrawTargetTexture(t->texture(), t->premultiplied(), all, dest, options);
}

// Switches to the target just for the read and then restores the frame's target and clip. The
// result has straight alpha, whichever form the target holds.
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

// Hands out a pooled layer of exactly this size or makes a new one; null when SDL cannot. Old
// pixels remain in a reused layer, so callers clear it.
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
  // The pointer stays good when the vector grows, because the target is allocated separately.
  return layers_.back().target.get();
}

// Opens a layer that EndMask will cut to the mask's shape. Directly on a software output it only
// starts a list of draws; elsewhere a real layer is prepared at once. Hidden masks still push a
// frame, so the calls stay paired.
void SdlRenderer::BeginMask(const Sprite& mask, const Rect& dest) {
  if (frames_.empty()) return;
  const bool onOutput = Retaining() && !layerContents_;
  if (onOutput) {
    // A mask on the output: one held draw, equal to the last frame's when the same mask masked
    // the same draws. Its layer is drawn when the frame is presented, and only if it shows.
    layerContents_ = std::make_unique<DrawCommand>();
    layerContents_->kind = DrawCommand::Kind::Layer;
    DrawCommand maskDraw;
    maskDraw.kind = DrawCommand::Kind::Texture;
    maskDraw.texture = mask.texture.get();
    maskDraw.version = mask.texture ? mask.texture->version() : 0;
    maskDraw.keep = mask.texture;
    maskDraw.source = mask.rect;
    maskDraw.dest = dest;
    layerContents_->contents.push_back(WithClip(maskDraw));
  } else {
    // A mask within a layer or target cannot be noted as a plain draw, so an enclosing layer
    // becomes real and is marked as not describable.
    SettleRetained();
  }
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
  // The layer is no larger than what can show: a mask over 100..300 under a clip ending at 250
  // needs 150 columns.
  const SdlFrameStack::ClipRect region =
      c.Intersect({RoundToInt(dest.x), RoundToInt(dest.y), RoundToInt(dest.xMax()), RoundToInt(dest.yMax())});
  if (top().discard || region.empty()) f.discard = true;
  if (onOutput && !f.discard) {
    if (mask.texture) mask.texture->MarkDrawn();
    f.deferred = true;
    f.width = region.x1 - region.x0;
    f.height = region.y1 - region.y0;
    f.origin = {static_cast<float>(region.x0), static_cast<float>(region.y0)};
    frames_.Push(f);
    return;
  }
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

// Needs f.target to be SDL's current target, since the pixels are read back from there, masked and
// uploaded again as straight alpha.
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
    // A clip left over from the masked drawing would keep the rest of the layer from being masked.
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

// Closes the mask and draws its layer on the frame below. A deferred layer is offered as one
// command, a real one is masked first, and a discarded one just disappears.
void SdlRenderer::EndMask() {
  if (frames_.openAbove() == 0 || !top().isMask) {
    ReportMediaProblem("render", "EndMask without a matching BeginMask; ignored");
    return;
  }
  Frame f = top();
  frames_.Pop();
  // The noted contents belong to the outermost mask, so closing a nested one leaves them in place.
  std::unique_ptr<DrawCommand> layerDraw = frames_.openAbove() == 0 ? std::move(layerContents_) : nullptr;
  if (f.discard) {
    ApplyClip();
    return;
  }
  if (f.deferred) {
    ApplyClip();
    if (!layerDraw) return;
    layerDraw->dest = Rect(f.origin.x, f.origin.y, static_cast<float>(f.width), static_cast<float>(f.height));
    // Taken after the pop, so it carries the output's clip. The copy is needed because Retain
    // consumes the original even when it refuses to hold it.
    const DrawCommand command = WithClip(*layerDraw);
    if (!Retain(std::move(*layerDraw))) {
      ExecuteRetained(command, nullptr);  // the frame was settled meanwhile: drawn as it comes
      ApplyClip();
    }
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
  bool held = false;
  // Only straight-alpha layers can be held, since ExecuteRetained blends them that way.
  if (layerDraw && Retaining() && !f.target->premultiplied()) {
    layerDraw->layer = f.target->texture();
    layerDraw->dest = dest;
    held = Retain(std::move(*layerDraw));
  }
  if (!held) DrawTargetTexture(f.target->texture(), f.target->premultiplied(), all, dest, DrawOptions{});
  for (auto& layer : layers_) {
    // A held layer's pixels are drawn when the frame is presented: no other mask may take it first.
    if (layer.target.get() == f.target) {
      layer.inUse = held;
      layer.heldForFrame = held;
    }
  }
}

// Ends the frame: closes what was left open, trims the layer pool, paints the held draws, then
// shows the result. Layers and sprite drawings are released only after the held draws that use
// them have run.
void SdlRenderer::Present() {
  if (!renderer_) return;
  if (frames_.openAbove() > 0 || (!frames_.empty() && !top().clips.empty())) {
    ReportMediaProblem("render", "frame ended with open clips, targets or masks; closing them");
    frames_.Reset();
    // Layers held for this frame stay taken, because their pixels are still to be drawn.
    for (auto& layer : layers_) layer.inUse = layer.heldForFrame;
    layerContents_.reset();
    SetTarget(nullptr);
    ApplyClip();
  }
  std::erase_if(layers_, [](const PooledLayer& l) { return !l.inUse && !l.usedThisFrame; });
  // Reset before EndFrame, so layers acquired during it are marked anew and survive the next
  // frame's trim.
  for (auto& layer : layers_) layer.usedThisFrame = false;
  if (keepDrawings_) {
    retained_.EndFrame(
        renderer_, [this](const DrawCommand& c, const SDL_Rect* within) { return ExecuteRetained(c, within); },
        [this](const DrawCommand& c) { return ExactWhenCut(c); });
    ApplyClip();
  }
  for (auto& layer : layers_) {
    // The held draws have been painted, so their layers can serve other masks.
    if (layer.heldForFrame) layer.inUse = layer.heldForFrame = false;
  }
  // Drawings of sprites the kept picture still shows stay kept, though no damage drew them again:
  // else a drag that damages them now and then would draw each anew the slow way every time.
  retained_.ForEachShown([this](const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::Texture) drawn_.Touch(SpriteKey(c));
  });
  drawn_.EndFrame();
  PresentFrame();
  Texture::FramePresented();
}

Texture SdlRenderer::ReadPixels() {
  if (!renderer_) return {};
  // Held draws are not on the output yet and would be missing from the result.
  SettleRetained();
  Vector2 size = OutputSize();
  int w = RoundToInt(size.x), h = RoundToInt(size.y);
  // The output is read even while a target or layer is open, so the target is switched away and
  // back.
  bool switched = !frames_.empty() && top().target;
  if (switched) SetTarget(nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::vector<uint8_t> px = ReadCurrent(w, h);
  if (switched) SetTarget(top().target);
  ApplyClip();
  return Texture::FromPixels(w, h, px.data(), w * 4, PixelOrder::Bgra);
}

}  // namespace engine
