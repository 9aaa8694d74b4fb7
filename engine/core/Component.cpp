/*
 * Implements the component base: identity, access through the owning object, and delayed calls.
 * Enabling is handed to Lifecycle and scheduling to the owner's scene, so a component without an
 * owner has no scene and its Invoke is refused with a log entry.
 */
#include "engine/core/Component.h"

#include <cmath>
#include <string>

#include "engine/core/ErrorLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo type("Component", nullptr, nullptr);
  return type;
}

const TypeInfo& Component::GetType() const { return StaticType(); }

// Fields not listed here take their default initializers, so the copy has no owner and no
// lifecycle progress.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

std::unique_ptr<Component> Component::CloneComponent() const {
  detail::ReportMissingComponentMacro("Component");
  return nullptr;
}

void Component::VisitAllRefs(RefVisitor&) {}

RectTransform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const {
  // Static, so the returned reference stays valid when there is no owner.
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

void Component::SetEnabled(bool enabled) { detail::Lifecycle::SetEnabled(*this, enabled); }

void Component::Invoke(std::function<void()> call, float delaySeconds) {
  Scene* s = scene();
  // The scene test comes first: it is null when owner_ is null, so owner_ is not dereferenced
  // then.
  if (!s || destroying_ || owner_->destroying_) {
    detail::LogError("Invoke: " + std::string(TypeName()) + " on " + name() +
                     " is not in a scene (or is being destroyed); the call is dropped");
    return;
  }
  if (!call) {
    detail::LogError("Invoke: " + std::string(TypeName()) + " on " + name() + " passed no call");
    return;
  }
  // NaN would slip past the clamp below, since NaN < 0 is false; a finite delay of -2 becomes 0
  // there.
  if (!std::isfinite(delaySeconds)) {
    detail::LogError("Invoke: the delay is not a finite number; the call runs without delay");
    delaySeconds = 0;
  }
  s->ScheduleCall(*this, std::move(call), delaySeconds < 0 ? 0 : delaySeconds);
}

void Component::CancelInvoke() {
  if (Scene* s = scene()) s->CancelCalls(*this);
}

namespace detail {

void ReportMissingComponentMacro(std::string_view baseName) {
  LogError("a class derived from " + std::string(baseName) +
           " lacks PLATEFUL_COMPONENT; it cannot be copied without being cut down");
}

}  // namespace detail

}  // namespace engine
