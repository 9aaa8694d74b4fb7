#pragma once
// A free scroll view with two push buttons for children who do not swipe ("ButtonUp",
// "ButtonDown") and fade overlays at the edges ("FadeTop", "FadeBottom") that show while more
// content lies beyond them. Not logged.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

namespace plateful {

class LumoScroll : public engine::Component {
  PLATEFUL_COMPONENT(LumoScroll, engine::Component)

  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Button> btnUp;
  engine::Ref<engine::Button> btnDn;
  engine::Ref<engine::GameObject> fadeTop;
  engine::Ref<engine::GameObject> fadeBottom;
  float buttonScrollForce = 0;

  // The speed a push button gives the content, in layout units a second.
  static constexpr float kButtonScrollForce = 500;
  // Whether more content lies beyond each end of the viewport, so that the push button and fade
  // of that end show. Neither while the content is shorter than the viewport; an end within
  // 0.001 of the content's (normalised position) counts as reached.
  struct MoreContent {
    bool above = false, below = false;
  };
  static MoreContent MoreContentBeyond(const engine::ScrollRect& view);

  // Called at the start and by the menu before it fills the list: finds the parts its template
  // did not set (by name), sets the push force to kButtonScrollForce and the buttons' one click
  // action each.
  void InitComponents();
  // Destroys every child of the content (detached at once, so new items can follow).
  void Clear();
  // Moves `go` under the content, keeping its world position.
  void Add(engine::GameObject* go);
  // Stops the content and shows its bottom end.
  void GoHome();

  void VisitRefs(engine::RefVisitor& v) {
    v(scroll);
    v(btnUp);
    v(btnDn);
    v(fadeTop);
    v(fadeBottom);
  }

 protected:
  // Once, at the start: InitComponents.
  void Start() override;
  // Every frame: the buttons and overlays follow where the content is.
  void Update() override;
};

}  // namespace plateful
