#pragma once
// One tray of a balance scale: its "Container" holds the food shown on it, its label (the first
// text below it) says what lies there.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace plateful {

class ScaleTray : public engine::Component {
  PLATEFUL_COMPONENT(ScaleTray, engine::Component)

  static constexpr std::string_view containerName = "Container";

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Text> label;

  // Finds the container and the label, inactive ones too.
  void InitComponents();
  // Empties the container, then fills it with `count` active copies of `prototype` (none for
  // null), each with a reset transform, and sets the label's text. The copies are pictures: their
  // draggables are removed before they start, so they write no records and take no pointer.
  void Populate(const engine::GameObject* prototype, int count, const std::string& text);

  void VisitRefs(engine::RefVisitor& v) {
    v(container);
    v(label);
  }
};

}  // namespace plateful
