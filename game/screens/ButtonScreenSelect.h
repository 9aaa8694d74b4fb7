#pragma once
// A button that opens the screen named like its own object ("Journal", "FoodSorter").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace plateful {

class ButtonScreenSelect : public engine::Component {
  PLATEFUL_COMPONENT(ButtonScreenSelect, engine::Component)

  engine::Ref<engine::Text> caption;

  // The button component on the same object.
  engine::Button* button() const;

  // Called before the button is used or laid out: the caption, when its template did not set it,
  // is the text "Caption" (active objects only).
  virtual void InitComponents();
  // Called whenever the button's availability changes: whether it reacts to taps.
  virtual void SetInteractable(bool interactable);

  void VisitRefs(engine::RefVisitor& v) { v(caption); }

 protected:
  // Once, at the start: the tap opens the screen.
  void Start() override;
  // Called on every tap: opens the screen of the object's name (one screen however many taps
  // arrive before it is on the stack; see ScreenPrefabManager::CreateInstanceForTap).
  virtual void OnClick();
};

}  // namespace plateful
