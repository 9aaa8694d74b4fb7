/*
 * Hands a task's fields to a visitor in a fixed order, under names written out apart from the
 * members.
 */
#include "game/screens/Task.h"

#include "engine/io/FieldVisitor.h"

namespace plateful {

void Task::Describe(engine::FieldVisitor& v) {
  v.Field("startTime", startTime);
  v.Field("interactionStartTime", interactionStartTime);
  v.Field("endTime", endTime);
  v.Field("resultData", resultData);
  v.Field("name", name);
  v.Field("successful", successful);
}

}  // namespace plateful
