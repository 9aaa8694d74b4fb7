#pragma once
// One sorting zone of the sorting games: a shelf of the food sorter or a name label of name the
// food. Its object name is what the game compares a food with (a food group's name, a food's
// key); the visible label is set apart from it by SetText. A highlight tints every graphic of the
// zone, not one image.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/widgets/DropZone.h"

namespace engine {
class Graphic;
}

namespace plateful {

class STFDropZone : public DropZone {
  PLATEFUL_COMPONENT(STFDropZone, DropZone)

  // Every graphic on the zone and below it, and its colour, collected when the zone starts.
  std::vector<engine::Ref<engine::Graphic>> graphics;
  std::vector<engine::Color> orgColors;

  // Template building: the box trigger takes the zone rectangle's size, offset by half of it,
  // so that it covers the rectangle of a zone whose pivot is its lower-left corner.
  void FixMe();
  // The text of the first label below the zone (switched off or not).
  void SetText(const std::string& text);
  // Called with true when an item comes over the zone, false when it leaves or is dropped: tints
  // every collected graphic with highLightColor, or gives each its own colour back.
  void Highlight(bool h) override;

  void VisitRefs(engine::RefVisitor& v) { v(graphics); }

 protected:
  // Start step: collects the graphics (switched off ones too) and their colours.
  void Start() override;
};

}  // namespace plateful
