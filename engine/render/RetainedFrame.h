#pragma once
// The part of a frame that has not changed since the last one, kept as one picture. A software
// SDL renderer hands every draw on its output (not into targets or masks) to Offer. As long as
// the frame repeats the last one's draws in the same order, they are held back; at the first
// draw that differs (something moved, changed colour, text or picture, appeared or went), the
// held prefix is shown as one opaque full-screen copy of the kept picture — brought up to date
// first when it covers less or more than the prefix — and everything after is drawn as usual.
// A screen at rest costs one copy; a drag costs the copy plus the dragged item on top.
//
// A frame must start with a Clear for its prefix to be kept: the picture then owns every pixel.
// Anything the draws cannot describe (a render target, a mask, reading pixels) settles the frame
// first: what is held is drawn, and the rest of the frame is drawn as usual.

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawCommand {
  enum class Kind { Clear, Texture, Fill, Barrier };
  Kind kind = Kind::Barrier;
  const Texture* texture = nullptr;
  uint64_t version = 0;
  // Keeps the texture of a held draw alive until the draw is shown; let go once the frame ends.
  std::shared_ptr<const Texture> keep;
  Rect source, dest;  // dest: window pixels (the fill's rectangle for Fill)
  DrawOptions options;
  Color color;  // Clear and Fill
  bool clipped = false;
  SDL_Rect clip{};  // the SDL clip rectangle in force, when clipped

  // Same draw, same pixels. A barrier equals nothing.
  bool operator==(const DrawCommand& o) const;
};

class RetainedFrame {
 public:
  // Draws one command for real, on whatever target is set, with the command's clip.
  using Execute = std::function<void(const DrawCommand&)>;

  // Fewer held draws than this are drawn as they are: the copy would cost more than it saves.
  static constexpr size_t kMinPrefix = 3;

  RetainedFrame() = default;
  ~RetainedFrame() { Clear(); }
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  // True when the command is held (drawn later or covered by the kept picture); false when the
  // caller must draw it now, after whatever was held before it has been drawn by this call.
  bool Offer(const DrawCommand& command, SDL_Renderer* renderer, const Execute& execute);
  // Called before a draw the commands cannot describe: draws what is held and stops holding for
  // the rest of the frame.
  void Settle(SDL_Renderer* renderer, const Execute& execute);
  // Called when the frame is presented (after Settle would be): what is held is drawn, and this
  // frame's draws become the ones the next frame is compared with.
  void EndFrame(SDL_Renderer* renderer, const Execute& execute);
  // Frees the kept picture; called before its renderer is destroyed.
  void Clear();

  // Draws the kept picture currently stands for (0: none), for tests and benchmarks.
  size_t keptDraws() const { return picture_ ? kept_ : 0; }

 private:
  // Shows the first `count` draws of this frame, which repeat the last frame's.
  void ShowPrefix(size_t count, SDL_Renderer* renderer, const Execute& execute);
  bool EnsurePicture(SDL_Renderer* renderer);

  std::vector<DrawCommand> last_, current_;
  bool holding_ = true;
  SDL_Texture* picture_ = nullptr;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  size_t kept_ = 0;
};

}  // namespace engine
