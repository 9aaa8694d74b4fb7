/*
 * Hands the id and the display name to a visitor.
 */
#include "game/localization/MasterChefVerdictName.h"

namespace plateful {

void MasterChefVerdictName::Describe(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("name", name);
}

}  // namespace plateful
