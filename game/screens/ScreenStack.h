#pragma once
// The navigation stack: live screens are the children of the stack's object, the first at the
// bottom (the start screen), the last on top; only the top one is switched on. The back key
// closes the newest open modal panel, or else the top screen.

#include <vector>

#include "engine/core/Component.h"

namespace plateful {

class ScreenBase;

class ScreenStack : public engine::Component {
  PLATEFUL_COMPONENT(ScreenStack, engine::Component)

  // The scene's stack, searched among switched-on objects and kept (GameServices); nullptr when
  // there is none.
  static ScreenStack* instance();
  // The ScreenBase of the last child; nullptr when the stack is empty or missing.
  static ScreenBase* top();
  // The screens from bottom to top.
  static std::vector<ScreenBase*> screens();
  // Switches off the current top, moves `screen`'s object to the top (keeping its place on
  // screen), gives it scale 1 and switches it on.
  static void Push(ScreenBase* screen);
  // With more than one screen: detaches the top (it destroys itself afterwards) and switches on
  // the one below. The bottom screen is never popped.
  static void Pop();
  // Closes top screens while more than one is left.
  static void Clear();

 protected:
  // Every frame: the back key, when it went down in this frame.
  void Update() override;

 private:
  static int count();
};

}  // namespace plateful
