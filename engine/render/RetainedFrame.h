#pragma once
// The last frame kept as one picture, and only what changed drawn again. A software SDL renderer
// hands every draw on its output (not into targets or masks) to Offer, which holds it. When the
// frame is presented its draws are compared with the last frame's: where they differ (something
// moved, changed colour, text or picture, appeared or went) both the old and the new place are
// damaged. Inside the damaged rectangles the frame is drawn again into the picture, from its clear
// up, in order; the picture is then copied to the output. A screen at rest costs one copy; a drag
// costs the copy plus the dragged item's old and new place drawn again.
//
// A clipped draw is only the same pixels as the whole draw when SDL does not scale or turn the
// pixels it draws (a kept sprite drawing, a 1:1 copy, a fill): a damaged rectangle that would cut
// any other draw grows to hold it whole. When that would make it too big (a scaled backdrop
// beneath a breathing mascot), the frame is drawn whole once, and the pixels of its unchanged
// start around the damage are kept as a second, small picture: later frames that change only
// there start each damaged rectangle from it and draw again only the draws after that start.
//
// A frame must start with a Clear for its picture to be kept: the picture then owns every pixel.
// Anything the draws cannot describe (a render target, reading pixels) settles the frame first:
// what is held is drawn, the rest of the frame is drawn as usual, and the next frame is drawn whole.

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlFrameStack.h"
#include "engine/render/Texture.h"

namespace engine {

using PixelBox = SdlFrameStack::ClipRect;

struct DrawCommand {
  // Layer: a masked layer (straight alpha) copied 1:1 onto the output at `dest`.
  enum class Kind { Clear, Texture, Fill, Layer, Barrier };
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
  // Layer: its pixels, valid until the frame is presented, and what made them: the mask (a
  // Texture command) followed by the draws into the layer. Layers with equal contents are equal.
  SDL_Texture* layer = nullptr;
  std::vector<DrawCommand> contents;
  bool describable = true;  // Layer: false when something the contents cannot tell went into it

  // Same draw, same pixels. A barrier equals nothing.
  bool operator==(const DrawCommand& o) const;
};

class RetainedFrame {
 public:
  // Draws one command for real, on whatever target is set, with the command's clip cut to
  // `within` when given. True when the same draw next frame will give other pixels (a sprite
  // drawn before its kept drawing is made, which blends with other rounding).
  using Execute = std::function<bool(const DrawCommand&, const SDL_Rect* within)>;
  // Whether the command, cut by a clip smaller than its own, still gives the same pixels where it
  // draws.
  using ExactWhenCut = std::function<bool(const DrawCommand&)>;

  // Above this share of the output damaged, the frame is drawn whole into the picture: cutting
  // it up would cost more than it saves.
  static constexpr float kMostDamaged = 0.6f;
  // Damaged rectangles closer than this (pixels) are drawn as one.
  static constexpr int kMergeGap = 24;
  // More damaged rectangles than this are drawn as their bounding one.
  static constexpr size_t kMostRectangles = 8;
  // Room kept around the damage in the picture of a frame's unchanged start (a share of the
  // output's height: 45 pixels at 1080), and the largest share of the output it may cover.
  static constexpr int kStartMarginDivisor = 24;
  static constexpr float kLargestStart = 0.25f;

  RetainedFrame() = default;
  ~RetainedFrame() { Clear(); }
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  // The output's size in pixels, set before each frame's first Offer.
  void SetOutputSize(int width, int height);
  // True when the command is held (drawn when the frame is presented); false when the caller
  // must draw it now.
  bool Offer(DrawCommand command);
  // Called before a draw the commands cannot describe: draws what is held and stops holding for
  // the rest of the frame.
  void Settle(const Execute& execute);
  // Called when the frame is presented: draws what changed into the picture and shows it, and
  // this frame's draws become the ones the next frame is compared with.
  void EndFrame(SDL_Renderer* renderer, const Execute& execute, const ExactWhenCut& exactWhenCut);
  // Calls `visit` with each draw the kept picture shows, and each draw inside its layers.
  void ForEachShown(const std::function<void(const DrawCommand&)>& visit) const;
  // Frees the kept picture; called before its renderer is destroyed.
  void Clear();

  // Draws the kept picture currently stands for (0: none), for tests and benchmarks.
  size_t keptDraws() const { return valid_ ? last_.size() : 0; }
  // Pixels drawn again for the last frame presented (the output's area when drawn whole).
  int64_t redrawnPixels() const { return redrawn_; }
  // Draws the picture of a frame's unchanged start stands for (0: none).
  size_t startDraws() const { return start_.texture ? start_.draws : 0; }

 private:
  PixelBox Bounds(const DrawCommand& command) const;
  // Where this frame's draws differ from the last one's, and the first draw that differs (the
  // frame's size when none does); false when the frame must be drawn whole.
  bool Damage(std::vector<PixelBox>& boxes, size_t& firstChanged) const;
  // Grows the rectangles until none cuts a draw from `from` on that is not exact when cut; false
  // as for Damage.
  bool GrowToWholeDraws(std::vector<PixelBox>& boxes, size_t from, const std::vector<bool>& exact) const;
  // Draws the frame again inside the rectangles, each from the picture of the unchanged start when
  // `fromStart`, else from the clear.
  void Redraw(SDL_Renderer* renderer, const std::vector<PixelBox>& boxes, bool fromStart, const Execute& execute);
  // Draws the frame whole into the picture, keeping the pixels of its first `startDraws` draws
  // inside `around` as the start picture on the way (none when `around` is empty).
  void DrawWhole(SDL_Renderer* renderer, size_t startDraws, const PixelBox& around, const Execute& execute);
  bool EnsurePicture(SDL_Renderer* renderer);
  bool TooMuch(const std::vector<PixelBox>& boxes) const;

  struct Held {
    DrawCommand command;
    PixelBox bounds;
  };
  std::vector<Held> last_, current_;
  bool holding_ = true;
  bool valid_ = false;      // the picture shows every draw of last_
  bool drawnOnce_ = false;  // a frame has been presented
  int width_ = 0, height_ = 0;
  SDL_Texture* picture_ = nullptr;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  int64_t redrawn_ = 0;
  // The pixels of the first `draws` draws (equal in every frame since) inside `box`.
  struct StartPicture {
    SDL_Texture* texture = nullptr;
    PixelBox box{0, 0, 0, 0};
    size_t draws = 0;
  } start_;
  void DropStart();
  // Draw `index` gave pixels inside `within` that the next frame draws again (Execute said so).
  void NoteUnsettled(size_t index, const PixelBox& within);
  std::vector<PixelBox> unsettled_, nextUnsettled_;
  size_t unsettledFrom_ = SIZE_MAX, nextUnsettledFrom_ = SIZE_MAX;
};

}  // namespace engine
