/*
 * Builds left-button mouse events and stores them as a queue of frames, each a list of events.
 * Down, Move and Up append one frame each, and Tap and Drag are composed from them. Advance feeds
 * the front frame to the UI system in order, then drops it. WorldToPixel and PixelOf leave the
 * queue alone and give pixels the gestures can use.
 */
#include "engine/input/PointerScript.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

SDL_Event PointerScript::MouseButton(Vector2 pixel, bool down) {
  SDL_Event e;
  // Zeroing leaves `which` at 0, which differs from SDL_TOUCH_MOUSEID, SDL's mark for mouse events
  // made from touches.
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(std::lround(pixel.x));
  e.button.y = static_cast<int>(std::lround(pixel.y));
  return e;
}

SDL_Event PointerScript::Motion(Vector2 pixel) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<int>(std::lround(pixel.x));
  e.motion.y = static_cast<int>(std::lround(pixel.y));
  return e;
}

void PointerScript::Down(Vector2 pixel) { frames_.push_back({Motion(pixel), MouseButton(pixel, true)}); }

void PointerScript::Move(Vector2 pixel) { frames_.push_back({Motion(pixel)}); }

void PointerScript::Up(Vector2 pixel) { frames_.push_back({MouseButton(pixel, false)}); }

void PointerScript::Tap(Vector2 pixel) {
  Down(pixel);
  Up(pixel);
}

void PointerScript::Drag(Vector2 from, Vector2 to, int steps) {
  steps = std::max(steps, 1);
  Down(from);
  for (int i = 1; i <= steps; ++i) {
    // From x 0 to 100 in 4 steps, the moves land on 25, 50, 75 and 100. The last one reaches `to`,
    // so the release adds no movement.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Move(from + (to - from) * t);
  }
  Up(to);
}

bool PointerScript::Advance() {
  if (frames_.empty()) return false;
  for (const SDL_Event& e : frames_.front()) {
    // Taken from the event, so it holds the rounded whole pixel rather than the requested
    // position.
    if (e.type == SDL_MOUSEMOTION) lastPixel_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
      lastPixel_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    ui_.HandleSdlEvent(e);
  }
  frames_.pop_front();
  return true;
}

Vector2 PointerScript::WorldToPixel(UiSystem& ui, GameObject* object, Vector2 world) {
  const Canvas* canvas = object ? Canvas::RootCanvasOf(object) : nullptr;
  const CanvasSpace space = canvas ? canvas->space() : CanvasSpace{1, ui.outputSize().y};
  return space.ToPixel(world);
}

Vector2 PointerScript::PixelOf(UiSystem& ui, GameObject* object) {
  if (!object) return {};
  ui.UpdateLayout();
  const Rect r = object->transform().rect();
  return WorldToPixel(ui, object, object->transform().localToWorldMatrix().Apply(r.center()));
}

}  // namespace engine
