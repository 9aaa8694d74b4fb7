#pragma once
// Monkey: random input for the whole game, as a careless child (or a cat on the tablet) gives
// it. Before each frame it pushes the frame's events onto SDL's event queue, which the program
// hands to the UI system exactly as it does a window's: taps, drags, several taps or fingers in
// one frame, the back key, wheel turns and pauses. Half of the taps and drags aim at what is
// on screen (an interactable button, a draggable food) so that every screen is reached; the rest
// land anywhere. (The program switches the test menu's "Unlock all games" on for monkey runs.) The start screen's back
// key quits the game, and the program then starts it again, until every event is sent.

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"
#include "game/autoplay/MonkeyOptions.h"

namespace engine {
class UiSystem;
}

namespace plateful {

class Monkey {
 public:
  explicit Monkey(MonkeyOptions options);

  // Before a frame of `ui`: pushes this frame's events onto SDL's queue. False, pushing
  // nothing, once every event has been sent.
  bool Tick(engine::UiSystem& ui);
  // A new start of the game: a gesture in progress is dropped (its release never came).
  void OnRestart();

  int64_t eventsSent() const { return sent_; }
  const MonkeyOptions& options() const { return options_; }
  // Every screen that was on top of the stack at some frame, by name.
  const std::set<std::string>& screensSeen() const { return screensSeen_; }

 private:
  void PlanGesture(engine::UiSystem& ui);
  engine::Vector2 Target(engine::UiSystem& ui, bool draggable);
  engine::Vector2 AnyPoint(engine::UiSystem& ui);
  void Push(const SDL_Event& event);

  MonkeyOptions options_;
  engine::RandomStream random_;
  std::deque<std::vector<SDL_Event>> frames_;  // the planned gesture, one entry per frame
  int64_t sent_ = 0;
  std::set<std::string> screensSeen_;
};

}  // namespace plateful
