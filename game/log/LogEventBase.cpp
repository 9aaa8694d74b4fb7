/*
 * Stamps a new record with the time and frame, and names the shared fields to a visitor; without a
 * current scene, frameIdx stays 0.
 */
#include "game/log/LogEventBase.h"

#include "engine/core/Scene.h"
#include "engine/io/FieldVisitor.h"
#include "game/core/Utils.h"

namespace plateful {

LogEventBase::LogEventBase(std::string_view eventName_) : time(Utils::currentTimeMillis()), eventName(eventName_) {
  if (const engine::Scene* scene = engine::Scene::current()) frameIdx = static_cast<int32_t>(scene->frameCount());
}

void LogEventBase::Describe(engine::FieldVisitor& v) {
  v.Field("time", time);
  v.Field("frameIdx", frameIdx);
  v.Field("eventName", eventName);
}

}  // namespace plateful
