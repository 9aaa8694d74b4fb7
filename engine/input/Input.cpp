/*
 * Keeps one process-wide table of held, down and up flags, with a slot per Key, which the static
 * queries read. SetKeyState derives the edges by comparing the new state with the held flag.
 * BeginFrame wipes the edges but leaves held alone, so running it after a frame's key changes
 * would lose them.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <array>

namespace engine {
namespace {

struct KeyState {
  std::array<bool, static_cast<size_t>(Key::Count)> held{}, down{}, up{};
};

KeyState& State() {
  static KeyState state;
  return state;
}

// Values at or past Key::Count fall back to slot 0, so indexing stays inside the arrays.
size_t Index(Key key) {
  return static_cast<size_t>(key) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(key) : 0;
}

}  // namespace

bool Input::GetKey(Key key) { return key != Key::Unknown && State().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return key != Key::Unknown && State().down[Index(key)]; }
bool Input::GetKeyUp(Key key) { return key != Key::Unknown && State().up[Index(key)]; }

void Input::BeginFrame() {
  State().down.fill(false);
  State().up.fill(false);
}

void Input::SetKeyState(Key key, bool down) {
  if (key == Key::Unknown) return;
  KeyState& s = State();
  const size_t i = Index(key);
  // A press and release within one frame set both edges while held ends false, so GetKeyDown still
  // reports a quick tap.
  if (down && !s.held[i]) s.down[i] = true;
  if (!down && s.held[i]) s.up[i] = true;
  s.held[i] = down;
}

void Input::Reset() { State() = KeyState{}; }

Key Input::FromScancode(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    default:
      return Key::Unknown;
  }
}

}  // namespace engine
