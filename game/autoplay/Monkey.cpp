/*
 * Input is planned a whole gesture at a time and played one frame at a time: PlanGesture fills
 * frames_, and each Tick takes its front entry and pushes those events. Only events that SDL
 * accepts raise sent_, which ends the run when it reaches options_.events. The random draws depend
 * on the seed, but aimed gestures also depend on what the scene holds when they are planned.
 */
#include "game/autoplay/Monkey.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenStack.h"
#include "game/widgets/Draggable.h"

namespace plateful {

namespace {

// The monkey's stream differs from the game's, which is seeded with the same number.
constexpr uint64_t kOwnStream = 0x9E3779B97F4A7C15ull;

SDL_Event MouseButton(engine::Vector2 at, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(std::lround(at.x));
  e.button.y = static_cast<int>(std::lround(at.y));
  return e;
}

SDL_Event Motion(engine::Vector2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = static_cast<int>(std::lround(at.x));
  e.motion.y = static_cast<int>(std::lround(at.y));
  return e;
}

// SDL gives finger positions as fractions of the window, unlike the mouse's pixels: x = 400 in a
// window 800 wide becomes 0.5.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, engine::Vector2 at, engine::Vector2 size) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = at.x / size.x;
  e.tfinger.y = at.y / size.y;
  e.tfinger.pressure = 1;
  return e;
}

SDL_Event Key(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  return e;
}

SDL_Event Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

}  // namespace

// Building a Monkey also reseeds the random source shared by the whole game.
Monkey::Monkey(MonkeyOptions options) : options_(options), random_(options.seed ^ kOwnStream) {
  engine::Random::Seed(options_.seed);
}

// The event count, the screens seen and the random stream carry on, so a restart does not lengthen
// the run or repeat its start.
void Monkey::OnRestart() { frames_.clear(); }

bool Monkey::Tick(engine::UiSystem& ui) {
  if (sent_ >= options_.events) return false;
  if (ScreenBase* top = ScreenStack::top()) screensSeen_.insert(top->name());
  // front() below relies on each branch of PlanGesture adding at least one frame, even an empty
  // one; a new gesture must do the same.
  if (frames_.empty()) PlanGesture(ui);
  std::vector<SDL_Event> frame = std::move(frames_.front());
  frames_.pop_front();
  for (const SDL_Event& e : frame) {
    // The limit holds within a frame too, even if that cuts a gesture short.
    if (sent_ >= options_.events) break;
    Push(e);
  }
  return true;
}

void Monkey::Push(const SDL_Event& event) {
  SDL_Event copy = event;
  // SDL_PushEvent returns 1 only for an event it queued; filtered or failed ones are not counted.
  // It takes a non-const pointer, hence the copy.
  if (SDL_PushEvent(&copy) == 1) ++sent_;
}

engine::Vector2 Monkey::AnyPoint(engine::UiSystem& ui) {
  const engine::Vector2 size = ui.outputSize();
  return {random_.Range(0.0f, size.x - 1), random_.Range(0.0f, size.y - 1)};
}

// Half of the calls aim at an object. With nothing to aim at, the point is random after all.
engine::Vector2 Monkey::Target(engine::UiSystem& ui, bool draggable) {
  if (random_.Value() < 0.5f) return AnyPoint(ui);
  std::vector<engine::GameObject*> targets;
  if (draggable) {
    for (Draggable* d : ui.scene().FindObjectsOfType<Draggable>()) targets.push_back(d->gameObject());
  } else {
    for (engine::Button* b : ui.scene().FindObjectsOfType<engine::Button>()) {
      if (b->IsInteractable()) targets.push_back(b->gameObject());
    }
  }
  if (targets.empty()) return AnyPoint(ui);
  engine::GameObject* target = targets[static_cast<std::size_t>(random_.Range(0, static_cast<int>(targets.size())))];
  return engine::PointerScript::PixelOf(ui, target);
}

// The thresholds are cumulative: 35% taps, 10% bursts, 25% drags, 5% back key, 8% wheel and the
// remaining 17% pauses.
void Monkey::PlanGesture(engine::UiSystem& ui) {
  const engine::Vector2 size = ui.outputSize();
  const float pick = random_.Value();
  if (pick < 0.35f) {  // a tap
    const engine::Vector2 at = Target(ui, false);
    frames_.push_back({Motion(at), MouseButton(at, true)});
    // The release waits for the next frame, so the game sees the button held in between.
    frames_.push_back({MouseButton(at, false)});
  } else if (pick < 0.45f) {  // several taps within one frame, or fingers together
    const engine::Vector2 at = Target(ui, false);
    std::vector<SDL_Event> burst{Motion(at)};
    if (random_.Value() < 0.5f) {
      // The upper end is excluded, so this makes two or three taps.
      for (int i = random_.Range(2, 4); i > 0; --i) {
        burst.push_back(MouseButton(at, true));
        burst.push_back(MouseButton(at, false));
      }
      frames_.push_back(std::move(burst));
    } else {
      const engine::Vector2 other = Target(ui, false);
      frames_.push_back({Finger(SDL_FINGERDOWN, 1, at, size), Finger(SDL_FINGERDOWN, 2, other, size)});
      frames_.push_back({Finger(SDL_FINGERUP, 1, at, size), Finger(SDL_FINGERUP, 2, other, size)});
    }
  } else if (pick < 0.70f) {  // a drag
    const engine::Vector2 from = Target(ui, true);
    const engine::Vector2 to = random_.Value() < 0.5f ? Target(ui, false) : AnyPoint(ui);
    const int steps = random_.Range(2, 25);
    frames_.push_back({Motion(from), MouseButton(from, true)});
    // The last step lands on the target before the release: from x = 100 to 300 in 4 steps, the
    // moves go to 150, 200, 250 and 300.
    for (int i = 1; i <= steps; ++i) frames_.push_back({Motion(from + (to - from) * (static_cast<float>(i) / steps))});
    frames_.push_back({MouseButton(to, false)});
  } else if (pick < 0.75f) {  // the back key
    frames_.push_back({Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_ESCAPE, false)});
  } else if (pick < 0.83f) {  // the wheel, over some point
    const engine::Vector2 at = AnyPoint(ui);
    frames_.push_back({Motion(at), Wheel(random_.Range(-3, 4))});
  } else {  // a pause: animations, timers and delayed calls run on
    // Empty frames send nothing, so a pause of 1 to 39 frames uses up none of the run's events.
    for (int i = random_.Range(1, 40); i > 0; --i) frames_.push_back({});
  }
}

}  // namespace plateful
