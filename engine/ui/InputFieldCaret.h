#pragma once
// The caret of an InputField: a graphic on the field's text object, drawn as a thin bar at the
// caret while the field is focused. The field adds it when it first needs it.

#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

class InputFieldCaret : public Graphic {
  PLATEFUL_COMPONENT(InputFieldCaret, Graphic)

  Ref<InputField> field;
  void VisitRefs(RefVisitor& v) { v(field); }

  void Draw(UiDrawContext& ctx) override;
};

}  // namespace engine
