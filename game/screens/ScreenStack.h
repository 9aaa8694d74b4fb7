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
  // the one below. The bottom screen is never popped. Two frames later the pictures that the
  // last drawn frame did not show (the closed screen's) are unloaded; they load again on demand.
  static void Pop();
  // Closes top screens while more than one is left.
  static void Clear();

 protected:
  // Every frame: the back key, when it went down in this frame; a pending unload of pictures.
  void Update() override;

 private:
  static int count();

  // Frames to wait before unloading a closed screen's pictures: the frame that pops it may draw
  // it once more, the next one shows the screen below alone.
  static constexpr int kFramesBeforeUnload = 2;
  int framesUntilUnload_ = 0;
};

}  // namespace plateful
