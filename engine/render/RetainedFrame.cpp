/*
 * Holds a frame's draws, compares them with the last frame's and repaints the differences in a
 * kept picture, which is then copied to the output. Offer collects draws in current_ until Settle
 * or EndFrame executes them. EndFrame tries the cheaper repaints first: a plain copy, Redraw from
 * the start picture, Redraw from the clear, then DrawWhole. Damage and GrowToWholeDraws work out
 * the rectangles, and current_ afterwards becomes last_ for the next comparison. That comparison
 * counts only while valid_ is set, so replacing or bypassing the picture resets it. SetOutputSize
 * must come before Offer, because bounds are cut to that size.
 */
#include "engine/render/RetainedFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/MediaLog.h"

namespace engine {
namespace {

// Two unclipped draws match whatever their clip fields hold; the rectangles count once both draws
// are clipped.
bool SameClip(const DrawCommand& a, const DrawCommand& b) {
  if (a.clipped != b.clipped) return false;
  return !a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h);
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes are half-open, so two that merely share an edge do not overlap: 0..10 and 10..20 meet in
// an empty range.
bool Overlap(const PixelBox& a, const PixelBox& b) { return !a.Intersect(b).empty(); }

bool Holds(const PixelBox& outer, const PixelBox& inner) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The width is made 64-bit before multiplying, so the product is not limited to int. An empty box,
// whose sides may be negative, counts as 0.
int64_t Area(const PixelBox& b) { return b.empty() ? 0 : int64_t{b.x1 - b.x0} * (b.y1 - b.y0); }

// Whole pixels around a rectangle of window pixels, a pixel wider on each side for SDL's rounding.
PixelBox Around(float x0, float y0, float x1, float y1, int margin) {
  // With margin 1, a span from 10.4 to 20.2 becomes 9..22.
  return {static_cast<int>(std::floor(x0)) - margin, static_cast<int>(std::floor(y0)) - margin,
          static_cast<int>(std::ceil(x1)) + margin, static_cast<int>(std::ceil(y1)) + margin};
}

// Joins rectangles that overlap or nearly touch until none do; too many become their bounds.
void Merge(std::vector<PixelBox>& boxes) {
  // Empty boxes go first: Union takes plain minimums and maximums, so an empty one would stretch
  // the result to its stray corners.
  std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
  // The search restarts after each join, since the larger box may now reach one that was passed
  // over. Each join removes a box, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i) {
      // Only one of the two boxes is widened, so the gap is counted once: 0..10 and 33..40 join
      // (10 + 24 reaches past 33), while 0..10 and 34..40 stay apart.
      const PixelBox near{boxes[i].x0 - RetainedFrame::kMergeGap, boxes[i].y0 - RetainedFrame::kMergeGap,
                          boxes[i].x1 + RetainedFrame::kMergeGap, boxes[i].y1 + RetainedFrame::kMergeGap};
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (!Overlap(near, boxes[j])) continue;
        boxes[i] = Union(boxes[i], boxes[j]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  if (boxes.size() > RetainedFrame::kMostRectangles) {
    PixelBox all = boxes.front();
    for (const PixelBox& b : boxes) all = Union(all, b);
    boxes.assign(1, all);
  }
}

}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
  if (kind == Kind::Barrier || kind != o.kind || !SameClip(*this, o)) return false;
  switch (kind) {
    case Kind::Clear:
      return color == o.color;
    case Kind::Fill:
      return dest == o.dest && color == o.color;
    case Kind::Texture:
      // A texture is the same by address and version, not by its pixels, so changed content has to
      // show in the version. `keep` is left out because EndFrame releases it in the last frame's
      // draws.
      return texture == o.texture && version == o.version && source == o.source && dest == o.dest &&
             options.rotation == o.options.rotation && options.pivot == o.options.pivot &&
             options.tint == o.options.tint && options.flipX == o.options.flipX && options.flipY == o.options.flipY;
    case Kind::Layer:
      // Comparing the contents runs this operator on the mask and the draws inside, in order. The
      // `layer` pointer is ignored: it is just where this frame's pixels happen to be.
      return describable && o.describable && dest == o.dest && contents == o.contents;
    case Kind::Barrier:
      break;
  }
  return false;
}

void RetainedFrame::SetOutputSize(int width, int height) {
  width_ = width;
  height_ = height;
}

// The output pixels a draw may change. Too large a box costs some redrawing, too small a one
// leaves stale pixels in the picture, so the estimates err outwards.
PixelBox RetainedFrame::Bounds(const DrawCommand& command) const {
  const PixelBox output{0, 0, width_, height_};
  const Rect& d = command.dest;
  PixelBox box = output;
  switch (command.kind) {
    case DrawCommand::Kind::Clear:
    case DrawCommand::Kind::Barrier:
      break;
    case DrawCommand::Kind::Fill:
    case DrawCommand::Kind::Layer:
      box = Around(d.x, d.y, d.x + d.width, d.y + d.height, 1);
      break;
    case DrawCommand::Kind::Texture: {
      if (command.options.rotation == 0) {
        box = Around(d.x, d.y, d.x + d.width, d.y + d.height, 1);
        break;
      }
      // The turned corners, and a little more: SDL turns the drawing into a picture of its own.
      const Vector2 pivot = command.options.pivot.value_or(Vector2{0.5f, 0.5f});
      const float px = d.x + pivot.x * d.width, py = d.y + pivot.y * d.height;
      const float radians = command.options.rotation * 3.14159265f / 180.0f;
      const float c = std::cos(radians), s = std::sin(radians);
      // Starting from the pivot gives the minimums and maximums a real point; a pivot outside the
      // sprite merely widens the box.
      float x0 = px, y0 = py, x1 = px, y1 = py;
      for (const Vector2 corner : {Vector2{d.x, d.y}, Vector2{d.x + d.width, d.y}, Vector2{d.x, d.y + d.height},
                                   Vector2{d.x + d.width, d.y + d.height}}) {
        const float dx = corner.x - px, dy = corner.y - py;
        const float x = px + dx * c - dy * s, y = py + dx * s + dy * c;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
      // A 100x100 sprite at the origin turned 45 degrees about its centre spans about -20.7 to
      // 120.7, so its box is -24..124 before it is cut to the output.
      box = Around(x0, y0, x1, y1, 3);
      break;
    }
  }
  if (command.clipped) {
    const SDL_Rect& c = command.clip;
    box = box.Intersect({c.x, c.y, c.x + c.w, c.y + c.h});
  }
  return box.Intersect(output);
}

// The first command decides for the whole frame: unless it is a Clear, holding stops and later
// offers are refused too, until EndFrame starts the next frame.
bool RetainedFrame::Offer(DrawCommand command) {
  if (!holding_) return false;
  if (current_.empty() && command.kind != DrawCommand::Kind::Clear) {
    // Not a frame whose picture could be kept: drawn as it comes.
    holding_ = false;
    return false;
  }
  const PixelBox bounds = Bounds(command);
  current_.push_back({std::move(command), bounds});
  return true;
}

// Runs the held draws in order on the current target. Their unsettled results can be ignored,
// because EndFrame then marks the picture invalid and the next frame is drawn whole. When nothing
// is held yet, holding goes on and the frame can still be kept.
void RetainedFrame::Settle(const Execute& execute) {
  if (!holding_ || current_.empty()) return;  // nothing drawn on the output since the last frame
  holding_ = false;
  for (const Held& held : current_) execute(held.command, nullptr);
}

bool RetainedFrame::Damage(std::vector<PixelBox>& boxes, size_t& firstChanged) const {
  // What was drawn the first time a sprite drawing was asked for is drawn again from the drawing.
  boxes = unsettled_;
  // An unsettled draw counts as changed from its index on, so a start picture that contains it is
  // dropped.
  firstChanged = std::min(current_.size(), unsettledFrom_);
  if (last_.size() == current_.size()) {
    for (size_t i = 0; i < current_.size(); ++i) {
      // With equal counts draws are compared by position, so an item that moved damages its old
      // and its new bounds.
      if (current_[i].command == last_[i].command) continue;
      firstChanged = std::min(firstChanged, i);
      boxes.push_back(last_[i].bounds);
      boxes.push_back(current_[i].bounds);
    }
  } else {
    // Something appeared or went: what lies between the common start and the common end changed.
    size_t start = 0;
    while (start < last_.size() && start < current_.size() && current_[start].command == last_[start].command) ++start;
    // Going from A B C D to A B X C D gives start 2 and end 2, so X alone is damaged. Limiting
    // `end` by `start` keeps a draw from being counted in both runs, as when A A becomes A A A.
    size_t end = 0;
    while (end < last_.size() - start && end < current_.size() - start &&
           current_[current_.size() - 1 - end].command == last_[last_.size() - 1 - end].command)
      ++end;
    firstChanged = std::min(firstChanged, start);
    for (size_t i = start; i < last_.size() - end; ++i) boxes.push_back(last_[i].bounds);
    for (size_t i = start; i < current_.size() - end; ++i) boxes.push_back(current_[i].bounds);
  }
  Merge(boxes);
  return !TooMuch(boxes);
}

// Widens each box over the inexact draws it cuts, looking only at draws from `from` on. `boxes` is
// changed even when the answer is false, so callers that need the original must keep a copy.
bool RetainedFrame::GrowToWholeDraws(std::vector<PixelBox>& boxes, size_t from, const std::vector<bool>& exact) const {
  for (bool grown = true; grown;) {
    grown = false;
    for (PixelBox& box : boxes) {
      for (size_t i = from; i < current_.size(); ++i) {
        const PixelBox& bounds = current_[i].bounds;
        // A draw may be left alone when it can be cut, lies outside the box or is already held
        // whole.
        if (exact[i] || !Overlap(box, bounds) || Holds(box, bounds)) continue;
        box = Union(box, bounds);
        grown = true;
      }
    }
    // A grown or joined box may now cut a draw checked earlier, so the pass repeats until nothing
    // grows or the damage is too much.
    if (grown) Merge(boxes);
    if (TooMuch(boxes)) return false;
  }
  return true;
}

// Areas are summed after Merge has joined overlapping boxes, so no pixel counts twice. At
// 1920x1080 the limit is 1,244,160 pixels.
bool RetainedFrame::TooMuch(const std::vector<PixelBox>& boxes) const {
  int64_t damaged = 0;
  for (const PixelBox& b : boxes) damaged += Area(b);
  return static_cast<float>(damaged) > kMostDamaged * static_cast<float>(int64_t{width_} * height_);
}

void RetainedFrame::Redraw(SDL_Renderer* renderer, const std::vector<PixelBox>& boxes, bool fromStart,
                           const Execute& execute) {
  redrawn_ = 0;
  const size_t from = fromStart ? start_.draws : 0;
  for (const PixelBox& box : boxes) {
    redrawn_ += Area(box);
    const SDL_Rect within{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    if (fromStart) {
      // The start texture begins at start_.box's corner, so the source is shifted by it. EndFrame
      // has checked that the box lies inside, otherwise this would read beyond the texture.
      const SDL_Rect in{box.x0 - start_.box.x0, box.y0 - start_.box.y0, within.w, within.h};
      // The previous box's last draw left its clip set, which would cut this copy.
      SDL_RenderSetClipRect(renderer, nullptr);
      SDL_RenderCopy(renderer, start_.texture, &in, &within);
    }
    // Order matters, since later draws blend over earlier ones; draws that miss the box are
    // skipped.
    for (size_t i = from; i < current_.size(); ++i) {
      if (Overlap(current_[i].bounds, box) && execute(current_[i].command, &within)) NoteUnsettled(i, box);
    }
  }
}

void RetainedFrame::DrawWhole(SDL_Renderer* renderer, size_t startDraws, const PixelBox& around,
                              const Execute& execute) {
  redrawn_ = int64_t{width_} * height_;
  for (size_t i = 0; i < current_.size(); ++i) {
    // At this point the picture holds exactly the first startDraws draws, which is what the start
    // texture must show.
    if (i == startDraws && !around.empty()) {
      // The unchanged start is drawn: keep its pixels around the damage.
      const int w = around.x1 - around.x0, h = around.y1 - around.y0;
      int tw = 0, th = 0;
      if (start_.texture) SDL_QueryTexture(start_.texture, nullptr, nullptr, &tw, &th);
      // The copy fills the whole texture and Redraw assumes a 1:1 scale, so a texture of another
      // size cannot be reused.
      if (start_.texture && (tw != w || th != h)) DropStart();
      if (!start_.texture) {
        start_.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (start_.texture) SDL_SetTextureBlendMode(start_.texture, SDL_BLENDMODE_NONE);
      }
      // If the texture could not be made, the frame is still drawn whole, just without a start to
      // reuse.
      if (start_.texture) {
        const SDL_Rect from{around.x0, around.y0, w, h};
        SDL_SetRenderTarget(renderer, start_.texture);
        SDL_RenderCopy(renderer, picture_, &from, nullptr);
        SDL_SetRenderTarget(renderer, picture_);
        start_.box = around;
        start_.draws = startDraws;
      }
    }
    if (execute(current_[i].command, nullptr)) NoteUnsettled(i, {0, 0, width_, height_});
  }
}

// Records the part of a draw that has to be repainted next frame, cut to the box it was drawn in.
// The lowest index is kept because one unsettled draw spoils any start picture that includes it.
void RetainedFrame::NoteUnsettled(size_t index, const PixelBox& within) {
  const PixelBox drawn = current_[index].bounds.Intersect(within);
  if (drawn.empty()) return;
  nextUnsettled_.push_back(drawn);
  nextUnsettledFrom_ = std::min(nextUnsettledFrom_, index);
}

void RetainedFrame::EndFrame(SDL_Renderer* renderer, const Execute& execute, const ExactWhenCut& exactWhenCut) {
  // The renderer's first frame goes straight onto the output: a program's first frame does not
  // wait for the picture to be made (8 MB at 1080p); the next frame makes it.
  const bool first = !picture_ && !drawnOnce_;
  drawnOnce_ = true;
  // EnsurePicture comes last so that no texture is made for a frame that cannot be kept. It may
  // also reset valid_ after a size change, so it has to run before valid_ is read below.
  const bool keep = holding_ && !first && !current_.empty() &&
                    current_.front().command.kind == DrawCommand::Kind::Clear && EnsurePicture(renderer);
  if (!keep) {
    redrawn_ = int64_t{width_} * height_;
    // Draws straight onto the output; after an earlier Settle this does nothing.
    Settle(execute);
    valid_ = false;
    DropStart();
    unsettled_.clear();
    unsettledFrom_ = SIZE_MAX;
  } else {
    std::vector<PixelBox> boxes;
    size_t firstChanged = 0;
    nextUnsettled_.clear();
    nextUnsettledFrom_ = SIZE_MAX;
    const bool small = valid_ && Damage(boxes, firstChanged);
    if (!valid_ || firstChanged < start_.draws) DropStart();  // something in the kept start changed
    SDL_SetRenderTarget(renderer, picture_);
    if (small && boxes.empty()) {
      redrawn_ = 0;  // at rest: the picture is this frame
    } else {
      // GrowToWholeDraws alters the lists it is given, and the start picture should surround the
      // real damage, not the grown boxes.
      const std::vector<PixelBox> damage = boxes;  // as found, before any grows
      std::vector<bool> exact(current_.size());
      for (size_t i = 0; small && i < current_.size(); ++i) exact[i] = exactWhenCut(current_[i].command);
      std::vector<PixelBox> fromStart = boxes;
      const auto inStart = [&](const std::vector<PixelBox>& all) {
        return std::all_of(all.begin(), all.end(), [&](const PixelBox& b) { return Holds(start_.box, b); });
      };
      // The start picture is tried first: draws before it need no growing, as they are already in
      // its pixels. Boxes that outgrow it fall through to a redraw from the clear.
      if (small && start_.texture && GrowToWholeDraws(fromStart, start_.draws, exact) && inStart(fromStart)) {
        Redraw(renderer, fromStart, true, execute);
      } else if (small && GrowToWholeDraws(boxes, 0, exact)) {
        Redraw(renderer, boxes, false, execute);
      } else {
        // Drawn whole; when only some draws changed, the pixels of the unchanged ones before them are
        // kept around the damage for the next frames.
        PixelBox around{0, 0, 0, 0};
        // Without a valid last frame nothing is known to be unchanged; at index 0 even the clear
        // changed, so there is no start to keep.
        if (valid_ && firstChanged > 0 && firstChanged < current_.size()) {
          for (const PixelBox& b : damage) around = around.empty() ? b : Union(around, b);
          const int margin = height_ / kStartMarginDivisor;
          // Damage of 200..300 both ways at 1920x1080 gets a margin of 45 and becomes 155..345, or
          // 36,100 pixels, well under the quarter allowed.
          around = PixelBox{around.x0 - margin, around.y0 - margin, around.x1 + margin, around.y1 + margin}.Intersect(
              {0, 0, width_, height_});
          if (static_cast<float>(Area(around)) > kLargestStart * static_cast<float>(int64_t{width_} * height_))
            around = {0, 0, 0, 0};
        }
        DrawWhole(renderer, firstChanged, around, execute);
      }
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, picture_, nullptr, nullptr);
    valid_ = true;
    // What this frame left unsettled becomes damage for the next one.
    unsettled_.swap(nextUnsettled_);
    unsettledFrom_ = nextUnsettledFrom_;
  }
  // The swap also hands the old vector back, so its storage is reused for the next frame's draws.
  last_.swap(current_);
  for (Held& held : last_) {
    // Compared by address and version only; a layer's pixels go with the frame.
    held.command.keep.reset();
    held.command.layer = nullptr;
    for (DrawCommand& inside : held.command.contents) inside.keep.reset();
  }
  current_.clear();
  holding_ = true;
}

// Visits a layer first, then its contents, whose first entry is the mask. Nothing is visited while
// the picture is invalid.
void RetainedFrame::ForEachShown(const std::function<void(const DrawCommand&)>& visit) const {
  if (!valid_) return;
  for (const Held& held : last_) {
    visit(held.command);
    for (const DrawCommand& inside : held.command.contents) visit(inside);
  }
}

void RetainedFrame::DropStart() {
  if (start_.texture) SDL_DestroyTexture(start_.texture);
  start_ = {};
}

void RetainedFrame::Clear() {
  DropStart();
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = nullptr;
  valid_ = false;
  last_.clear();
  current_.clear();
  holding_ = true;
}

bool RetainedFrame::EnsurePicture(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (picture_ && w == pictureWidth_ && h == pictureHeight_) return true;
  if (picture_) SDL_DestroyTexture(picture_);
  // A new picture has none of last_'s pixels, so comparing with last_ would leave undrawn areas.
  valid_ = false;
  picture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!picture_) {
    ReportMediaProblem("render", std::string("cannot keep the last frame: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  pictureWidth_ = w;
  pictureHeight_ = h;
  return true;
}

}  // namespace engine
