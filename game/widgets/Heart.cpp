/*
 * Shows one mascot face by switching on the picture whose object name matches the state. Games
 * call the static SetState, which finds the current heart and goes through ApplyState, where the
 * time limit is set, to ShowFace, which logs and switches the pictures. Update brings a timed face
 * back to neutral, and replayed records enter through the same ApplyState.
 */
#include "game/widgets/Heart.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "game/core/GameServices.h"
#include "game/log/LogManager.h"
#include "game/screens/MascotHooks.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenStack.h"
#include "game/widgets/HeartStateImage.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

std::string_view Heart::StateName(State state) {
  switch (state) {
    case State::Neutral:
      return "Neutral";
    case State::Happy:
      return "Happy";
    case State::Sad:
      return "Sad";
  }
  return "";
}

void Heart::LogEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("state", state);
}

Heart* Heart::instance() {
  GameServices* services = GameServices::current();
  return services ? services->heart() : nullptr;
}

void Heart::SetState(State state, float duration) {
  // Without a heart the request is dropped, so games need not check for one.
  if (Heart* heart = instance()) heart->ApplyState(state, duration);
}

void Heart::ApplyState(State newState, float duration) {
  // A duration of 2 at time 10 sets the deadline to 12. Without a duration the deadline becomes
  // kNever, which also cancels one left by an earlier face.
  timeoutState = duration > 0 ? Now() + duration : kNever;
  ShowFace(newState);
}

void Heart::ShowFace(State newState) {
  LogManager::TryAddEvent(LogEvent(newState));
  const std::string_view name = StateName(newState);
  for (const engine::Ref<HeartStateImage>& image : stateImages) {
    if (HeartStateImage* picture = image.get()) picture->gameObject()->SetActive(picture->name() == name);
  }
  state = newState;
}

void Heart::InitComponents() {
  // Emptied first so that a repeated call does not list the pictures twice.
  stateImages.clear();
  for (HeartStateImage* image : GetComponentsInChildren<HeartStateImage>(true)) stateImages.emplace_back(image);
}

bool Heart::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* record = dynamic_cast<const LogEvent*>(&logEvent);
  if (!record) return false;
  State face = record->state;
  // A record can hold a number outside the enum; no picture would match it and the heart would be
  // left without a face.
  if (StateName(face).empty()) {
    engine::Debug::LogError("Heart: unknown state " + std::to_string(static_cast<int>(face)) +
                            " in a setState record; showing Neutral");
    face = State::Neutral;
  }
  // No time limit in a replay: the timed return to neutral was logged as a record of its own.
  ApplyState(face, -1);
  return true;
}

void Heart::OnPointerClick(engine::PointerEventData&) {
  if (SpeechBubble::isFullyShown()) {
    SpeechBubble::Hide();
  } else if (const ScreenBase* top = ScreenStack::top()) {
    SpeechBubble::SetText(top->lastSpeechBubbleText, -1);
  }
  // The heart is one of the taps of the test menu's unlock sequence, like the settings button.
  MascotHooks::AddToUnlockSequence('h');
}

void Heart::Start() {
  Super::Start();
  InitComponents();
  ShowFace(State::Neutral);
}

void Heart::Update() {
  Super::Update();
  if (Now() >= timeoutState) {
    ApplyState(State::Neutral, -1);
    timeoutState = kNever;
  }
}

float Heart::Now() const { return scene() ? static_cast<float>(scene()->time()) : 0.0f; }

}  // namespace plateful
