#pragma once
// One sorting zone of the sorting games: a shelf of the food sorter or a name label of name the
// food. Its object name is what the game compares a food with (a food group's name, a food's
// key); the visible label is set apart from it by SetText. A highlight tints every graphic of the
// zone but its texts, which keep their colour so the name stays readable on the tinted zone.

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

  // Every graphic on the zone and below it but the texts, and its colour, collected when the
  // zone starts.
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
  // Collects the graphics and their present colours: at the start, and again after a game has
  // given the zone colours of its own.
  void CollectGraphics();

  void VisitRefs(engine::RefVisitor& v) { v(graphics); }

 protected:
  // Start step: CollectGraphics (switched off ones too).
  void Start() override;
};

}  // namespace plateful
