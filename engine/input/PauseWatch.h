#pragma once
// PauseWatch: calls `onPause` when the program is about to stop getting frames: it is sent to
// the background (SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND), the system ends it
// (SDL_APP_TERMINATING) or its window is hidden or minimised. A paused program may be killed
// without another frame (a phone reclaiming memory) or get none for a long time (a hidden browser
// tab), so the watch sees each event as SDL takes it in (an event watch), not when the frame loop
// polls it. Only the thread that made the watch runs `onPause` at once; an event pushed by another
// thread (a system callback) is remembered and runs at that thread's next RunDeferred.

#include <SDL.h>

#include <atomic>
#include <functional>
#include <thread>

namespace engine {

class PauseWatch {
 public:
  // Needs SDL's event queue (SDL_INIT_EVENTS, or the video subsystem).
  explicit PauseWatch(std::function<void()> onPause);
  ~PauseWatch();
  PauseWatch(const PauseWatch&) = delete;
  PauseWatch& operator=(const PauseWatch&) = delete;

  // Runs `onPause` once for any pause seen on another thread since the last call. The frame loop
  // calls it before each frame.
  void RunDeferred();

  static bool IsPauseEvent(const SDL_Event& event);

 private:
  static int Watch(void* self, SDL_Event* event);

  std::function<void()> onPause_;
  std::thread::id owner_;
  std::atomic<bool> deferred_ = false;
};

}  // namespace engine
