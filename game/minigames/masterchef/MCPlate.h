#pragma once
// One plate of the master chef: a drop zone for one meal of the day. The selected plate is shown
// at full size with its caption and its current evaluation; the others shrink to a quarter, and
// their foods cannot be picked up. Only the selected plate reacts to items passing over it, so an
// item let go over another plate counts as dropped elsewhere. A tap selects the plate. A small
// plate shows its meal's name in `mealLabel`, sized to read at a quarter scale.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "game/widgets/DropZone.h"

namespace engine {
class Text;
}

namespace plateful {

class FoodItem;
class MasterChef;
class MCResultText;

class MCPlate : public DropZone, public engine::IPointerClickHandler {
  PLATEFUL_COMPONENT(MCPlate, DropZone)

  static constexpr float kUnselectedScale = 0.25f;
  // Scale units per second while the plate grows or shrinks.
  static constexpr float kScaleSpeed = 3;
  static constexpr engine::Vector2 kItemSize{200, 200};
  static constexpr float kScaleDownFactor = 0.7f;
  // A light green tint: a plate a food will land on has to stand out from the white plates.
  static constexpr engine::Color kHighlightColor{0.55f, 0.92f, 0.45f, 1};

  bool selected = false;
  float targetScale = 1;
  // The meal's name shown while the plate is small (none: no such label). It is shown only once
  // the plate has shrunk, since its font is sized for the quarter scale.
  engine::Ref<engine::Text> mealLabel;

  // The game among the plate's ancestors, found on first use.
  MasterChef* mc();
  // The first label below the plate, switched off or not.
  engine::Text* caption() const;
  // The first result text below the plate, switched off or not.
  MCResultText* resultText() const;
  // Every food item below the plate, switched off or not.
  std::vector<FoodItem*> foodItems() const;

  // Selects or deselects the plate: its foods draggable or not, its target scale, its caption,
  // its result text shown or hidden; the highlight off.
  void SetSelected(bool selected_);
  // Jumps to the target scale and lays the plates out again.
  void SetTargetScaleNow();
  // Shows the meal's evaluation as plain percentages.
  void RefreshResultText();

  engine::Image* highlightTarget() const override;
  void OnEnter(Draggable& item) override;
  void OnExit(Draggable& item) override;
  // The drop zone's drop, then the item on the plate at its plate size, through the logging
  // setters.
  void DropItem(Draggable& item) override;
  // A tap selects the plate.
  void OnPointerClick(engine::PointerEventData& data) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(mealLabel);
    v(_mc);
  }

 protected:
  // Start step: the plate's own highlight colour.
  void Start() override;
  // Every frame: towards the target scale.
  void Update() override;

 private:
  // The meal label on while the plate is deselected and at its small scale.
  void UpdateMealLabel();

  engine::Ref<MasterChef> _mc;
};

}  // namespace plateful
