#pragma once
// The heart mascot: one face at a time (neutral, happy, sad), set by the games through static
// operations and kept until the next change, or for a limited time after which it returns to
// neutral. A tap closes the speech bubble when it is open, else shows the top screen's last
// speech text again. Every change of face is logged ("setState") through the top screen's log,
// and a replay sets the face from those records.

#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "game/log/LogEventBase.h"
#include "game/log/PlaybackEventHandler.h"

namespace plateful {

class HeartStateImage;

class Heart : public engine::Component, public engine::IPointerClickHandler, public PlaybackEventHandler {
  PLATEFUL_COMPONENT(Heart, engine::Component)

  enum class State { Neutral = 0, Happy = 1, Sad = 2 };
  // The object name of the face picture of `state`.
  static std::string_view StateName(State state);

  struct LogEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(Heart, LogEvent)
    static constexpr std::string_view evtSetState = "setState";
    LogEvent() = default;
    explicit LogEvent(State state_) : LogEventBase(evtSetState), state(state_) {}
    State state = State::Neutral;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr float kNever = std::numeric_limits<float>::max();

  // The scene's heart, switched off or not; nullptr when there is none.
  static Heart* instance();
  // Shows `state`; with `duration` > 0 seconds the face returns to neutral that much later,
  // otherwise it stays until the next change.
  static void SetState(State state, float duration);
  static void SetNeutral() { SetState(State::Neutral, -1); }

  // Collects the face pictures, switched off or not.
  void InitComponents();
  // Consumes "setState" records by showing their face.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  void PreparePlayback() override {}
  // Called when the heart is tapped.
  void OnPointerClick(engine::PointerEventData& data) override;

  State state = State::Neutral;
  // Frame-loop seconds at which the face returns to neutral. Starts in the past, so the first
  // frame sets (and logs) neutral once more.
  float timeoutState = -1;

  void VisitRefs(engine::RefVisitor& v) { v(stateImages); }

 protected:
  // Start step: collects the pictures and shows the neutral face.
  void Start() override;
  // Every frame: a face whose time is up returns to neutral.
  void Update() override;

 private:
  void ApplyState(State newState, float duration);
  void ShowFace(State newState);
  float Now() const;

  std::vector<engine::Ref<HeartStateImage>> stateImages;
};

}  // namespace plateful
