/*
 * Turns the widget's raw events into log records and listener calls, and moves the widget by
 * itself when asked. A restore attaches the value handler; from then on the child's moves and
 * presses pass one gate, the widget's interactable flag, before they are logged or reported. An
 * automatic move closes that gate and is stepped by the frame update until its target is reached
 * and its end action runs. The widget is tested for null at each use, so a slider without one
 * reports 0 and ignores commands.
 */
#include "game/minigames/LumoSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/io/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/core/Utils.h"
#include "game/log/LogManager.h"

namespace plateful {

void LumoSlider::LogEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("src", src);
  v.Field("value", value);
}

// Both std::function members are missing from the list and so start empty. A copy taken during an
// automatic move therefore has the target but stays where it is. A new field has to be added here
// by hand.
LumoSlider::LumoSlider(const LumoSlider& other)
    : engine::Component(other),
      prevLoggedNormPos(other.prevLoggedNormPos),
      slider(other.slider),
      canvasGroup(other.canvasGroup),
      goToVal(other.goToVal),
      goToSpeed(other.goToSpeed),
      pointerDown(other.pointerDown),
      listener_(other.listener_),
      _logManager(other._logManager) {}

bool LumoSlider::isHorizontal() const {
  const engine::Slider* s = slider.get();
  return s && s->isHorizontal();
}

float LumoSlider::value() const {
  const engine::Slider* s = slider.get();
  return s ? s->value() : 0.0f;
}

void LumoSlider::SetValue(float v) {
  if (engine::Slider* s = slider.get()) s->SetValue(v);
}

LumoSlider::Listener* LumoSlider::listener() const { return dynamic_cast<Listener*>(listener_.get()); }

void LumoSlider::InitComponents(Listener* listener_in, float val, float minVal, float maxVal) {
  // Listener is no component itself, so this cross-cast finds the component behind it. A listener
  // that is not a component gives null and is told nothing.
  listener_ = dynamic_cast<engine::Component*>(listener_in);
  slider = GetComponentInChildren<engine::Slider>(true);
  if (engine::Slider* s = slider.get()) {
    // The range goes in before the value, which is clamped to it: with 0 to 1 still set, a value
    // of 30 would end at 1.
    s->SetMinValue(minVal);
    s->SetMaxValue(maxVal);
    s->SetValue(val);
  }
  canvasGroup = Utils::GetOrAddComponent<engine::CanvasGroup>(gameObject());
}

void LumoSlider::GoTo(float val, std::function<void()> doWhenDone) {
  // A second call during a move replaces the target and the end action; the first action is then
  // not called.
  goToVal = val;
  // Never empty while the move runs: Update tells a running move by it.
  doWhenGoToDone = doWhenDone ? std::move(doWhenDone) : [] {};
  // Also keeps the move's own steps out of the log and away from the listener, since
  // OnValueChanged returns while this is off.
  if (engine::Slider* s = slider.get()) s->SetInteractable(false);
}

void LumoSlider::SetEnabled(bool e) {
  if (engine::Slider* s = slider.get()) s->SetInteractable(e);
  if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = e ? 1.0f : kDisabledAlpha;
}

float LumoSlider::NormalizedPosition(float v) const {
  const engine::Slider* s = slider.get();
  if (!s || s->maxValue() == s->minValue()) return 0;
  return (v - s->minValue()) / (s->maxValue() - s->minValue());
}

void LumoSlider::Restore(float v) {
  engine::Slider* s = slider.get();
  if (!s) return;
  // Must come before SetValue, or the old handler would report the new value as the child's move.
  // It also prevents a second handler from piling up with each question.
  s->onValueChanged.RemoveAllListeners();
  s->SetValue(v);
  s->SetInteractable(true);
  doWhenGoToDone = nullptr;
  AddLogEvent(evtRestore);
  prevLoggedNormPos = NormalizedPosition(v);
  const engine::Ref<LumoSlider> self(this);
  s->onValueChanged.AddListener([self](float changed) {
    if (LumoSlider* me = self.get()) me->OnValueChanged(changed);
  });
}

void LumoSlider::OnValueChanged(float v) {
  const engine::Slider* s = slider.get();
  if (!s || !s->interactable()) return;
  const float normPos = NormalizedPosition(v);
  // The reference place moves only when a record is made, so slow drags add up. On a range of 0 to
  // 50, last logged at 10 (0.2), a move to 14 (0.28) is silent and one to 16 (0.32) is logged.
  if (std::abs(normPos - prevLoggedNormPos) > kSlideLogStep) {
    AddLogEvent(evtSlide);
    prevLoggedNormPos = normPos;
  }
  if (Listener* l = listener()) l->OnSliderChange();
}

void LumoSlider::OnPointerDown(engine::PointerEventData&) { OnPointer(true); }

void LumoSlider::OnPointerUp(engine::PointerEventData&) { OnPointer(false); }

void LumoSlider::OnPointer(bool down) {
  const engine::Slider* s = slider.get();
  if (!s || !s->interactable()) return;
  // Logged before the action runs, so the release stands in the log ahead of whatever the action
  // records.
  AddLogEvent(down ? evtPointerDown : evtPointerUp);
  pointerDown = down;
  // A copy: the action may replace itself.
  if (const std::function<void(bool)> action = onPointer) action(down);
}

void LumoSlider::Update() {
  Super::Update();
  if (!doWhenGoToDone) return;
  engine::Slider* s = slider.get();
  if (!s) return;
  // A target beyond the range is reached at its end.
  const float target =
      std::clamp(goToVal, std::min(s->minValue(), s->maxValue()), std::max(s->minValue(), s->maxValue()));
  const float v = s->value();
  if (v != target) {
    const engine::Scene* sc = scene();
    const float step = goToSpeed * (sc ? sc->deltaTime() : 0.0f);
    // The min and max stop the last step exactly on the target, which the equality test below
    // relies on. At speed 2 a frame of 0.02 s moves 0.04, so 9.98 on the way to 10 becomes 10, not
    // 10.02.
    s->SetValue(v < target ? std::min(target, v + step) : std::max(target, v - step));
  }
  if (s->value() == target) {
    // Taken out of the field before the call, so that an action which starts another GoTo does not
    // have its new end action wiped afterwards.
    const std::function<void()> done = std::move(doWhenGoToDone);
    doWhenGoToDone = nullptr;
    done();
  }
}

bool LumoSlider::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* event = dynamic_cast<const LogEvent*>(&logEvent);
  if (!event) return false;
  SetValue(event->value);
  return true;
}

void LumoSlider::PreparePlayback() {
  // Drops a running move without calling its end action.
  doWhenGoToDone = nullptr;
  pointerDown = false;
}

LogManager* LumoSlider::logManager() {
  LogManager* cached = _logManager.get();
  if (!cached) {
    cached = GetComponentInParent<LogManager>(true);
    _logManager = cached;
  }
  return cached;
}

void LumoSlider::AddLogEvent(std::string_view eventName) {
  if (LogManager* manager = logManager()) manager->AddEvent(LogEvent(eventName, gameObject()->name(), value()));
}

}  // namespace plateful
