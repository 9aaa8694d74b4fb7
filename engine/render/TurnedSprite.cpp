#include "engine/render/TurnedSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kFraction = 16;  // sample positions in 1/65536 pixel
constexpr int64_t kOne = int64_t{1} << kFraction;

// Four channels of two pixels side by side, widened so a channel times a weight of up to 256 fits.
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Lanes8 = uint16_t __attribute__((vector_size(16)));
using Lanes4 = uint16_t __attribute__((vector_size(8)));
using Bytes4 = uint8_t __attribute__((vector_size(4)));

inline Lanes8 Widen(const uint32_t* pair) {
  Bytes8 bytes;
  std::memcpy(&bytes, pair, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes8);
}

// The bilinear sample of the four pixels at `p` (two here, two a row below), fx and fy in 1/256:
// the rows mixed first, then the two columns.
inline uint32_t Sample(const uint32_t* p, size_t stride, uint16_t fx, uint16_t fy) {
  const Lanes8 top = Widen(p), bottom = Widen(p + stride);
  const Lanes8 rows = (top * static_cast<uint16_t>(256 - fy) + bottom * fy) >> 8;
  const uint16_t gx = static_cast<uint16_t>(256 - fx);
  const Lanes8 weighted = rows * Lanes8{gx, gx, gx, gx, fx, fx, fx, fx};
  const Lanes4 left = __builtin_shufflevector(weighted, weighted, 0, 1, 2, 3);
  const Lanes4 right = __builtin_shufflevector(weighted, weighted, 4, 5, 6, 7);
  const Bytes4 mixed = __builtin_convertvector((left + right) >> 8, Bytes4);
  uint32_t out;
  std::memcpy(&out, &mixed, sizeof out);
  return out;
}

// The whole x with lo <= a + b*x < hi, as [x0, x1); empty when there is none.
void Solve(double a, double b, double lo, double hi, int64_t& x0, int64_t& x1) {
  if (b == 0) {
    if (a >= lo && a < hi) return;  // every x
    x0 = 1, x1 = 0;
    return;
  }
  double from = (lo - a) / b, to = (hi - a) / b;
  if (b < 0) std::swap(from, to);
  // Rounded outwards: the samples are clamped to the picture, so an extra pixel at an end only
  // reads its transparent frame.
  x0 = std::max(x0, static_cast<int64_t>(std::floor(from)));
  x1 = std::min(x1, static_cast<int64_t>(std::ceil(to)) + 1);
}

}  // namespace

TurnPicture::TurnPicture(const uint8_t* argb, int width, int height, int pitch)
    : width_(std::max(0, width)), height_(std::max(0, height)), stride_(width_ + 2) {
  if (empty()) return;
  words_.assign(static_cast<size_t>(stride_) * (height_ + 2), 0);
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&words_[static_cast<size_t>(y + 1) * stride_ + 1], argb + static_cast<size_t>(y) * pitch,
                static_cast<size_t>(width_) * 4);
  }
  // The frame takes its neighbour's colour at zero alpha, so filtering into it fades the edge.
  const auto at = [&](int x, int y) -> uint32_t& { return words_[static_cast<size_t>(y + 1) * stride_ + (x + 1)]; };
  for (int y = -1; y <= height_; ++y) {
    const int inside = std::clamp(y, 0, height_ - 1);
    at(-1, y) = at(0, inside) & 0x00FFFFFFu;
    at(width_, y) = at(width_ - 1, inside) & 0x00FFFFFFu;
  }
  for (int x = 0; x < width_; ++x) {
    at(x, -1) = at(x, 0) & 0x00FFFFFFu;
    at(x, height_) = at(x, height_ - 1) & 0x00FFFFFFu;
  }
}

TurnedSprite::TurnedSprite(const TurnPicture& picture, const Placement& p) : picture_(picture) {
  if (picture.empty() || p.width <= 0 || p.height <= 0) return;
  empty_ = false;
  const double radians = p.degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  // A target point (X, Y) lies at u = (X-px)c + (Y-py)s + (px-x), v = -(X-px)s + (Y-py)c + (py-y)
  // in the upright rectangle; flipping mirrors u or v inside it.
  const double px = p.pivotX, py = p.pivotY;
  double u0 = (0.5 - px) * c + (0.5 - py) * s + (px - p.x), ux = c, uy = s;
  double v0 = -(0.5 - px) * s + (0.5 - py) * c + (py - p.y), vx = -s, vy = c;
  if (p.flipX) u0 = p.width - u0, ux = -ux, uy = -uy;
  if (p.flipY) v0 = p.height - v0, vx = -vx, vy = -vy;
  // Rectangle units to picture pixels; a pixel's centre is half a pixel in, the frame one more.
  const double kx = picture.width() / static_cast<double>(p.width);
  const double ky = picture.height() / static_cast<double>(p.height);
  originX_ = u0 * kx + 0.5, xStepX_ = ux * kx, yStepX_ = uy * kx;
  originY_ = v0 * ky + 0.5, xStepY_ = vx * ky, yStepY_ = vy * ky;

  // The framed picture's corners in target pixels bound every pixel it can colour.
  const double ex = 0.5 / kx, ey = 0.5 / ky;  // the frame, half a picture pixel past the rectangle
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (const double lu : {-ex, p.width + ex}) {
    for (const double lv : {-ey, p.height + ey}) {
      const double fu = p.flipX ? p.width - lu : lu, fv = p.flipY ? p.height - lv : lv;
      const double dx = p.x + fu - px, dy = p.y + fv - py;
      const double x = px + dx * c - dy * s, y = py + dx * s + dy * c;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  constexpr double kFar = 1 << 24;  // nothing is drawn this far out; keeps the casts defined
  bounds_ = {static_cast<int>(std::floor(std::clamp(x0, -kFar, kFar))) - 1,
             static_cast<int>(std::floor(std::clamp(y0, -kFar, kFar))) - 1,
             static_cast<int>(std::ceil(std::clamp(x1, -kFar, kFar))) + 1,
             static_cast<int>(std::ceil(std::clamp(y1, -kFar, kFar))) + 1};
}

void TurnedSprite::RowSpan(int y, int& x0, int& x1) const {
  int64_t from = bounds_.x0, to = bounds_.x1;
  Solve(originX_ + y * yStepX_, xStepX_, 0, picture_.width() + 1, from, to);
  Solve(originY_ + y * yStepY_, xStepY_, 0, picture_.height() + 1, from, to);
  x0 = static_cast<int>(from);
  x1 = static_cast<int>(std::max(from, to));
}

void TurnedSprite::SourceAt(int x, int y, int64_t& sx, int64_t& sy) const {
  // Rounded per row, then whole steps: a pixel's sample does not depend on where drawing began.
  const int64_t rowX = std::llround((originX_ + y * yStepX_) * kOne), stepX = std::llround(xStepX_ * kOne);
  const int64_t rowY = std::llround((originY_ + y * yStepY_) * kOne), stepY = std::llround(xStepY_ * kOne);
  sx = rowX + x * stepX;
  sy = rowY + x * stepY;
}

std::vector<TurnedSprite::Box> TurnedSprite::Strips(const Box& region, int stripWidth) const {
  std::vector<Box> strips;
  const Box r = region.Intersect(bounds_);
  if (empty_ || r.empty()) return strips;
  stripWidth = std::max(1, stripWidth);
  std::vector<std::pair<int, int>> spans(static_cast<size_t>(r.y1 - r.y0));
  for (int y = r.y0; y < r.y1; ++y) {
    int x0 = 0, x1 = 0;
    RowSpan(y, x0, x1);
    spans[static_cast<size_t>(y - r.y0)] = {std::max(x0, r.x0), std::min(x1, r.x1)};
  }
  for (int sx0 = r.x0; sx0 < r.x1; sx0 += stripWidth) {
    const int sx1 = std::min(r.x1, sx0 + stripWidth);
    int top = r.y1, bottom = r.y0;
    for (int y = r.y0; y < r.y1; ++y) {
      const auto [x0, x1] = spans[static_cast<size_t>(y - r.y0)];
      if (x0 >= sx1 || x1 <= sx0 || x0 >= x1) continue;
      top = std::min(top, y);
      bottom = y + 1;
    }
    if (top >= bottom) continue;
    if (!strips.empty() && strips.back().x1 == sx0 && strips.back().y0 == top && strips.back().y1 == bottom) {
      strips.back().x1 = sx1;  // the same rows as its neighbour: one strip
    } else {
      strips.push_back({sx0, top, sx1, bottom});
    }
  }
  return strips;
}

void TurnedSprite::Draw(const Box& box, uint32_t* out, int pitch) const {
  const int64_t limitX = (int64_t{picture_.width()} + 1) * kOne - 1;
  const int64_t limitY = (int64_t{picture_.height()} + 1) * kOne - 1;
  const uint32_t* framed = picture_.framed();
  const size_t stride = static_cast<size_t>(picture_.stride());
  const int64_t stepX = std::llround(xStepX_ * kOne), stepY = std::llround(xStepY_ * kOne);
  for (int y = box.y0; y < box.y1; ++y) {
    uint32_t* row = out + static_cast<ptrdiff_t>(y - box.y0) * pitch;  // pixel box.x0
    int x0 = 0, x1 = 0;
    if (!empty_) RowSpan(y, x0, x1);
    x0 = std::clamp(x0, box.x0, box.x1);
    x1 = std::clamp(x1, x0, box.x1);
    std::fill(row, row + (x0 - box.x0), 0u);
    std::fill(row + (x1 - box.x0), row + (box.x1 - box.x0), 0u);
    if (x0 >= x1) continue;
    int64_t sx = 0, sy = 0;
    SourceAt(x0, y, sx, sy);
    for (int x = x0; x < x1; ++x, sx += stepX, sy += stepY) {
      const int64_t cx = std::clamp<int64_t>(sx, 0, limitX), cy = std::clamp<int64_t>(sy, 0, limitY);
      const uint32_t* p = framed + static_cast<size_t>(cy >> kFraction) * stride + static_cast<size_t>(cx >> kFraction);
      row[x - box.x0] =
          Sample(p, stride, static_cast<uint16_t>((cx >> 8) & 0xFF), static_cast<uint16_t>((cy >> 8) & 0xFF));
    }
  }
}

}  // namespace engine
