/*
 * Answers which window pixels the top frame may draw on and keeps its clip stack. OutputClip gives
 * the frame's whole area, EffectiveClip cuts it by the innermost clip, and PushClip stores the new
 * clip already cut by that result. Apart from IsOpen and PopClip, these calls need at least one
 * frame.
 */
#include "engine/render/SdlFrameStack.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdlRenderTarget.h"

namespace engine {
namespace {

int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

bool SdlFrameStack::IsOpen(const SdlRenderTarget* target) const {
  return std::any_of(frames_.begin(), frames_.end(), [target](const Frame& f) { return f.target == target; });
}

SdlFrameStack::ClipRect SdlFrameStack::OutputClip(Vector2 outputSize) const {
  const Frame& f = top();
  int ox = RoundToInt(f.origin.x), oy = RoundToInt(f.origin.y);
  if (f.target) return {ox, oy, ox + f.target->width(), oy + f.target->height()};
  if (f.deferred) return {ox, oy, ox + f.width, oy + f.height};
  return {0, 0, RoundToInt(outputSize.x), RoundToInt(outputSize.y)};
}

SdlFrameStack::ClipRect SdlFrameStack::EffectiveClip(Vector2 outputSize) const {
  ClipRect c = OutputClip(outputSize);
  // The last clip is enough, because PushClip cut it by the ones before.
  if (!top().clips.empty()) {
    const ClipRect& k = top().clips.back();
    c = c.Intersect(k);
  }
  return c;
}

void SdlFrameStack::PushClip(const Rect& rect, Vector2 outputSize) {
  ClipRect current = EffectiveClip(outputSize);
  ClipRect r{RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.xMax()), RoundToInt(rect.yMax())};
  top().clips.push_back(current.Intersect(r));
}

// Closes a clip of the top frame only, so an unmatched pop cannot disturb the frames below.
bool SdlFrameStack::PopClip() {
  if (frames_.empty() || top().clips.empty()) return false;
  top().clips.pop_back();
  return true;
}

}  // namespace engine
