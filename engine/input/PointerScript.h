#pragma once
// PointerScript: a queue of mouse gestures played into a UiSystem one frame at a time, as SDL
// events on the same path a window's events take. A tap is a pointer down in one frame and a
// pointer up in the next; a drag is a pointer down, N moves and a pointer up, one frame each.
// The harness and the autoplayer both drive the game through it, so neither can reach the game
// any other way than a child's finger does.
//
// Positions are window pixels (origin top-left, y down); PixelOf converts an object's layout
// rectangle to them.

#include <deque>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class UiSystem;

class PointerScript {
 public:
  explicit PointerScript(UiSystem& ui) : ui_(ui) {}
  PointerScript(const PointerScript&) = delete;
  PointerScript& operator=(const PointerScript&) = delete;

  // Each queues whole frames of events behind what is already queued.
  void Down(Vector2 pixel);  // a move to the point and the press, in one frame
  void Move(Vector2 pixel);  // one movement, in one frame
  void Up(Vector2 pixel);    // the release, in one frame
  void Tap(Vector2 pixel);
  // Down at `from`, `steps` moves on the straight line to `to` (at least one), up at `to`.
  void Drag(Vector2 from, Vector2 to, int steps);

  // Hands the next frame's events to the UI system; false when nothing was queued. Call it once
  // before each UiSystem::RunFrame that should see them.
  bool Advance();
  bool idle() const { return frames_.empty(); }
  // Frames still queued.
  int pending() const { return static_cast<int>(frames_.size()); }
  void Clear() { frames_.clear(); }
  // Where the last frame handed to the UI system left the pointer ((0, 0) before any).
  Vector2 lastPixel() const { return lastPixel_; }

  // The centre of the object's rectangle in window pixels (layouts rebuilt first); (0, 0) for
  // null.
  static Vector2 PixelOf(UiSystem& ui, GameObject* object);
  // A point in the world space of `object`'s root canvas, in window pixels.
  static Vector2 WorldToPixel(UiSystem& ui, GameObject* object, Vector2 world);

 private:
  static SDL_Event MouseButton(Vector2 pixel, bool down);
  static SDL_Event Motion(Vector2 pixel);

  UiSystem& ui_;
  std::deque<std::vector<SDL_Event>> frames_;
  Vector2 lastPixel_;
};

}  // namespace engine
