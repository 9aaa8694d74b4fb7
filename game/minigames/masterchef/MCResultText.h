#pragma once
// Shows a master chef evaluation as two aligned columns: the food group names in the label
// "Params" and the values in the label "Vals" (both found below the component, switched off or
// not). Only the groups that have a rule are shown, one line each, every line ending in a line
// break; with verdict colours each line is green when the rule is kept and red when not.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace plateful {

class MCResultSet;

class MCResultText : public engine::Component {
  PLATEFUL_COMPONENT(MCResultText, engine::Component)

  enum class ValueFmt { Percent = 0, VerdictText = 1 };

  static constexpr const char* paramTextName = "Params";
  static constexpr const char* valTextName = "Vals";

  engine::Ref<engine::Text> paramText;
  engine::Ref<engine::Text> valText;
  int32_t updateCnt = 0;

  // Finds the two labels; one already set is kept.
  virtual void InitComponents();
  // Fills the columns from `res` (percentages, or the translated verdicts) and switches the
  // object on.
  void Show(const MCResultSet& res, ValueFmt valueFmt, bool verdictColor);
  // Switches the object off.
  void Hide();

  void VisitRefs(engine::RefVisitor& v) {
    v(paramText);
    v(valText);
  }

 protected:
  // Start step: InitComponents.
  void Start() override;
  // Every frame: counts the frames seen.
  void Update() override;
};

}  // namespace plateful
