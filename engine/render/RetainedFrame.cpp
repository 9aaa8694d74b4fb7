#include "engine/render/RetainedFrame.h"

#include <string>

#include "engine/render/MediaLog.h"

namespace engine {

bool DrawCommand::operator==(const DrawCommand& o) const {
  if (kind == Kind::Barrier || kind != o.kind || clipped != o.clipped) return false;
  if (clipped && (clip.x != o.clip.x || clip.y != o.clip.y || clip.w != o.clip.w || clip.h != o.clip.h)) return false;
  switch (kind) {
    case Kind::Clear:
      return color == o.color;
    case Kind::Fill:
      return dest == o.dest && color == o.color;
    case Kind::Texture:
      return texture == o.texture && version == o.version && source == o.source && dest == o.dest &&
             options.rotation == o.options.rotation && options.pivot == o.options.pivot &&
             options.tint == o.options.tint && options.flipX == o.options.flipX && options.flipY == o.options.flipY;
    case Kind::Barrier:
      break;
  }
  return false;
}

bool RetainedFrame::Offer(const DrawCommand& command, SDL_Renderer* renderer, const Execute& execute) {
  const size_t index = current_.size();
  current_.push_back(command);
  if (!holding_) return false;
  if (index < last_.size() && command == last_[index]) return true;
  ShowPrefix(index, renderer, execute);
  return false;
}

void RetainedFrame::Settle(SDL_Renderer* renderer, const Execute& execute) {
  if (current_.empty()) return;  // nothing drawn since the last frame was presented
  if (holding_) ShowPrefix(current_.size(), renderer, execute);
  current_.push_back(DrawCommand{});  // nothing after this point can match next frame
}

void RetainedFrame::EndFrame(SDL_Renderer* renderer, const Execute& execute) {
  if (holding_) ShowPrefix(current_.size(), renderer, execute);
  last_.swap(current_);
  for (DrawCommand& command : last_) command.keep.reset();  // compared by address and version only
  current_.clear();
  holding_ = true;
}

void RetainedFrame::Clear() {
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = nullptr;
  kept_ = 0;
  last_.clear();
  current_.clear();
  holding_ = true;
}

bool RetainedFrame::EnsurePicture(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (picture_ && w == pictureWidth_ && h == pictureHeight_) return true;
  if (picture_) SDL_DestroyTexture(picture_);
  kept_ = 0;
  picture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!picture_) {
    ReportMediaProblem("render", std::string("cannot keep the unchanged part of a frame: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  pictureWidth_ = w;
  pictureHeight_ = h;
  return true;
}

void RetainedFrame::ShowPrefix(size_t count, SDL_Renderer* renderer, const Execute& execute) {
  holding_ = false;
  const bool keep = count >= kMinPrefix && current_.front().kind == DrawCommand::Kind::Clear;
  if (!keep || !EnsurePicture(renderer)) {
    // The picture no longer matches what the next frame is compared with.
    kept_ = 0;
    for (size_t i = 0; i < count; ++i) execute(current_[i]);
    return;
  }
  if (kept_ != count) {
    // The picture holds a prefix of the same draws: extend it, or start it over when it holds more.
    const size_t from = kept_ < count ? kept_ : 0;
    SDL_SetRenderTarget(renderer, picture_);
    for (size_t i = from; i < count; ++i) execute(current_[i]);
    SDL_SetRenderTarget(renderer, nullptr);
    kept_ = count;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderCopy(renderer, picture_, nullptr, nullptr);
}

}  // namespace engine
