#pragma once
// LumoSlider: the slider of the slider games, a wrapper around the engine's Slider among its
// descendants. It logs the child's use of it ("pointerDown", "pointerUp", and "slide" for each
// move of more than a tenth of its range since the last logged place), reports value changes to
// a listener while it is interactable, can be dimmed and switched off, and can move itself to a
// value. Replayed records of its own kind set its value.
//
// Value changes are logged and reported only after the first Restore, which attaches the
// handler; the game calls Restore(value) for each new question.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "game/log/LogEventBase.h"
#include "game/log/PlaybackEventHandler.h"

namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine

namespace plateful {

class LogManager;

class LumoSlider : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public PlaybackEventHandler {
  PLATEFUL_COMPONENT(LumoSlider, engine::Component)

  // Told of every value change made while the slider is interactable.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnSliderChange() = 0;
  };

  // One use of the slider: its object's name and its value when the record was made.
  struct LogEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(LumoSlider, LogEvent)
    LogEvent() = default;
    LogEvent(std::string_view eventName_, std::string src_, float value_)
        : LogEventBase(eventName_), src(std::move(src_)), value(value_) {}
    std::string src;
    float value = 0;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr std::string_view evtSlide = "slide";
  static constexpr std::string_view evtPointerDown = "pointerDown";
  static constexpr std::string_view evtPointerUp = "pointerUp";
  static constexpr std::string_view evtRestore = "restore";
  // A move is logged once it has gone more than this share of the range from the last logged
  // place.
  static constexpr float kSlideLogStep = 0.1f;
  static constexpr float kDisabledAlpha = 0.5f;

  LumoSlider() = default;
  // A copy has no actions: those of the source act on the source's objects.
  LumoSlider(const LumoSlider& other);

  float prevLoggedNormPos = 0;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // Set while an automatic move runs; called when it ends.
  std::function<void()> doWhenGoToDone;
  float goToVal = 0;
  // Slider units per second.
  float goToSpeed = 2;
  // Called with true at pointer down and false at pointer up.
  std::function<void(bool)> onPointer;
  bool pointerDown = false;

  bool isHorizontal() const;
  // The slider widget's value; 0 without one.
  float value() const;
  // Through the widget: clamped to its range, and its value-change listeners told.
  void SetValue(float v);
  // The listener (a component, held weakly); null when there is none or it is gone.
  Listener* listener() const;

  // Called by the game when its screen starts: stores the listener, finds the slider widget
  // (inactive ones too), sets its range and value, and gets or adds the canvas group.
  void InitComponents(Listener* listener_, float val, float minVal, float maxVal);
  // Starts an automatic move to `val`; the slider is not interactable meanwhile nor after it.
  void GoTo(float val, std::function<void()> doWhenDone);
  // Interactable, fully opaque; or not interactable and at half opacity.
  void SetEnabled(bool e);
  // For a new question: the value set without a trace, interactable, any automatic move
  // cancelled, "restore" logged, and the value-change handler attached afresh.
  void Restore(float value);

  // Logs and reports the press or release while the slider is interactable.
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  // A record of this class's own kind sets the slider's value (the listener follows while the
  // slider is interactable); true then.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  // Before a replay: no automatic move, no pointer held.
  void PreparePlayback() override;

  void VisitRefs(engine::RefVisitor& v) {
    v(slider);
    v(canvasGroup);
    v(listener_);
    v(_logManager);
  }

 protected:
  // Every frame while an automatic move runs: on toward goToVal, then its end action.
  void Update() override;

 private:
  float NormalizedPosition(float v) const;
  void OnValueChanged(float v);
  void OnPointer(bool down);
  void AddLogEvent(std::string_view eventName);
  LogManager* logManager();

  engine::Ref<engine::Component> listener_;
  engine::Ref<LogManager> _logManager;
};

}  // namespace plateful
