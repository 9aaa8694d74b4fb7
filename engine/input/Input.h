#pragma once
// Keyboard state as frame queries: held, went down this frame, went up this frame. The frame
// driver (UiSystem) calls BeginFrame once per frame before it applies that frame's key events,
// so "down this frame" means "pressed since the previous frame".
//
// The back key is Key::Escape: the Escape key on a desktop and the Android back button
// (SDL_SCANCODE_AC_BACK) both report it.

#include <cstdint>

namespace engine {

enum class Key : uint8_t {
  Unknown,
  Escape,  // also the device's back button
  Return,
  Backspace,
  Delete,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Space,
  Count
};

class Input {
 public:
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // Called by the frame driver at the start of each frame: clears the down/up edges.
  static void BeginFrame();
  // Records a key press or release (repeats of a held key are not new presses).
  static void SetKeyState(Key key, bool down);
  // Forgets every key, e.g. between tests.
  static void Reset();

  // The engine key an SDL scancode stands for; Key::Unknown for keys the game does not use.
  static Key FromScancode(int scancode);
};

}  // namespace engine
