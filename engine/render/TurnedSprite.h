#pragma once
// A sprite drawing turned about a pivot (and flipped), sampled bilinearly, for a software
// renderer. SDL turns a sprite by making a new picture of the whole box around it (every pixel of
// the box sampled, half of them outside the sprite), then blends that box. Here each row is sampled
// only where the turned sprite lies, and the box is cut into upright strips that each hold only
// the rows the sprite crosses there: a long beam turned a little blends a band about its own
// width instead of its whole box. A pixel's value depends only on where it is, never on which part
// of the box is asked for, so a cut draw gives the same pixels as the whole one.

#include <cstdint>
#include <vector>

#include "engine/render/SdlFrameStack.h"

namespace engine {

// An upright drawing (ARGB8888 words, straight alpha) with a one-pixel frame of transparent
// pixels of its edge's colour, so every bilinear sample reads four pixels of the picture and
// the sprite's outline fades over a pixel without pulling in black.
class TurnPicture {
 public:
  TurnPicture() = default;
  // From rows of `pitch` bytes of ARGB8888 pixels (B G R A in memory).
  TurnPicture(const uint8_t* argb, int width, int height, int pitch);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  size_t bytes() const { return words_.size() * sizeof(uint32_t); }
  // The framed pixel at (x, y), -1 <= x <= width, -1 <= y <= height.
  uint32_t At(int x, int y) const { return words_[static_cast<size_t>(y + 1) * stride_ + static_cast<size_t>(x + 1)]; }
  const uint32_t* framed() const { return words_.data(); }
  int stride() const { return stride_; }

 private:
  int width_ = 0, height_ = 0, stride_ = 0;
  std::vector<uint32_t> words_;
};

class TurnedSprite {
 public:
  using Box = SdlFrameStack::ClipRect;
  // Where and how a picture is drawn: into the rectangle (x, y, width, height) of target pixels,
  // turned `degrees` clockwise about `pivot` (target pixels), flipped inside the rectangle first.
  struct Placement {
    float x = 0, y = 0, width = 0, height = 0;
    double degrees = 0;
    float pivotX = 0, pivotY = 0;
    bool flipX = false, flipY = false;
  };

  TurnedSprite(const TurnPicture& picture, const Placement& placement);

  // The whole pixels the turned picture can colour (empty for an empty placement).
  Box Bounds() const { return bounds_; }
  // Upright strips, about `stripWidth` pixels wide, that hold every pixel of `region` the picture
  // colours, each no taller than the sprite needs there; none where it colours nothing.
  std::vector<Box> Strips(const Box& region, int stripWidth) const;
  // The pixels of `box` (straight alpha ARGB8888 words), transparent where the picture is not,
  // written at out[(y - box.y0) * pitch + (x - box.x0)].
  void Draw(const Box& box, uint32_t* out, int pitch) const;

 private:
  // The pixels of row y whose samples fall on the picture, [x0, x1); empty when none.
  void RowSpan(int y, int& x0, int& x1) const;
  // Source position of the centre of pixel (x, y), in framed picture pixels times 65536.
  void SourceAt(int x, int y, int64_t& sx, int64_t& sy) const;

  const TurnPicture& picture_;
  bool empty_ = true;
  // Sample position (framed pixels) = origin + x * stepX + y * stepY for pixel centre (x+.5, y+.5).
  double originX_ = 0, originY_ = 0, xStepX_ = 0, xStepY_ = 0, yStepX_ = 0, yStepY_ = 0;
  Box bounds_{0, 0, 0, 0};
};

}  // namespace engine
