/*
 * Registers a static SDL event watch with the object itself as user data, so the destructor must
 * unregister the same pair. Watch filters with IsPauseEvent, then either runs the callback or sets
 * an atomic flag.
 */
#include "engine/input/PauseWatch.h"

namespace engine {

PauseWatch::PauseWatch(std::function<void()> onPause)
    : onPause_(std::move(onPause)), owner_(std::this_thread::get_id()) {
  SDL_AddEventWatch(&PauseWatch::Watch, this);
}

PauseWatch::~PauseWatch() { SDL_DelEventWatch(&PauseWatch::Watch, this); }

bool PauseWatch::IsPauseEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED;
    default:
      return false;
  }
}

int PauseWatch::Watch(void* self, SDL_Event* event) {
  auto* watch = static_cast<PauseWatch*>(self);
  if (!IsPauseEvent(*event)) return 0;
  if (std::this_thread::get_id() == watch->owner_) {
    if (watch->onPause_) watch->onPause_();
  } else {
    watch->deferred_ = true;
  }
  return 0;  // an event watch's answer is ignored
}

void PauseWatch::RunDeferred() {
  // Reading and clearing in one step means a pause arriving during the callback stays set for the
  // next call.
  if (deferred_.exchange(false) && onPause_) onPause_();
}

}  // namespace engine
