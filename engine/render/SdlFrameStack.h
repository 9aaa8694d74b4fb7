#pragma once
// The nested places an SdlRenderer draws into: the output at the bottom, then each open render
// target and mask layer above it. Each frame knows the window position of its top-left pixel and
// keeps its own clip rectangles (window pixels), each cut to the one before. Holds no SDL state:
// the renderer applies what the top frame says.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SdlRenderTarget;

class SdlFrameStack {
 public:
  struct ClipRect {
    int x0, y0, x1, y1;  // window pixels, half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // The pixels in both (empty when they do not overlap).
    ClipRect Intersect(const ClipRect& o) const {
      return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
  };
  struct Frame {
    SdlRenderTarget* target = nullptr;  // null: the output
    Vector2 origin;
    std::vector<ClipRect> clips;
    bool discard = false;  // a mask with nothing visible: draws are dropped
    bool isMask = false;
    Sprite mask;
    Rect maskDest;
    // A mask layer on the output drawn when the frame is presented, and only when what it shows
    // changed: draws into it are noted, not drawn. Its area is width × height at origin.
    bool deferred = false;
    int width = 0, height = 0;
  };

  // The output alone, without clips.
  void Reset() { frames_.assign(1, Frame{}); }
  // No frame at all: the renderer is gone and every call is dropped.
  void Clear() { frames_.clear(); }
  bool empty() const { return frames_.empty(); }
  // Frames open above the output.
  std::size_t openAbove() const { return frames_.empty() ? 0 : frames_.size() - 1; }
  Frame& top() { return frames_.back(); }
  const Frame& top() const { return frames_.back(); }
  void Push(Frame frame) { frames_.push_back(std::move(frame)); }
  void Pop() { frames_.pop_back(); }
  // Whether `target` is one of the frames being drawn into.
  bool IsOpen(const SdlRenderTarget* target) const;

  // The top frame's whole area in window pixels: its target's, else an output of `outputSize`.
  ClipRect OutputClip(Vector2 outputSize) const;
  // That area cut by the top frame's innermost clip.
  ClipRect EffectiveClip(Vector2 outputSize) const;
  // Opens a clip on the top frame: `rect` (rounded to whole pixels) cut by the clip in force.
  void PushClip(const Rect& rect, Vector2 outputSize);
  // False when the top frame has no clip to close.
  bool PopClip();

 private:
  std::vector<Frame> frames_;
};

}  // namespace engine
