#include "game/widgets/SpeechBubble.h"

#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/core/GameServices.h"
#include "game/log/LogManager.h"
#include "game/widgets/AudioControl.h"

namespace plateful {

SpeechBubble::LogEvent::LogEvent(std::string text_, engine::Vector3 localScale_)
    : LogEventBase(evtChange), text(std::move(text_)), localScale(localScale_) {}

void SpeechBubble::LogEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("text", text);
  v.Field("localScale", localScale);
}

SpeechBubble* SpeechBubble::instance() {
  GameServices* services = GameServices::current();
  return services ? services->speechBubble() : nullptr;
}

void SpeechBubble::SetText(std::string_view text, float duration) {
  SpeechBubble* bubble = instance();
  if (!bubble) return;
  bubble->timeout = duration > 0 ? bubble->Now() + duration : kNever;
  if (text.empty()) {
    bubble->StartHide();
    return;
  }
  // Only a bubble at rest counts as showing its text: one that is closing, or about to take
  // another text, must open again with this one.
  if (bubble->curTransition == Transition::Done && isFullyShown() && text == bubble->currentText()) return;
  AudioControl::PlayHeartBeat();
  bubble->pendingText = std::string(text);
  bubble->curTransition = Transition::HideAndShow;
}

void SpeechBubble::Hide() {
  if (SpeechBubble* bubble = instance()) bubble->StartHide();
}

bool SpeechBubble::isFullyShown() {
  SpeechBubble* bubble = instance();
  return bubble && bubble->transform().localScale().x == 1.0f;
}

void SpeechBubble::ShowImmediately(bool show) {
  if (SpeechBubble* bubble = instance()) {
    bubble->transform().SetLocalScale(show ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 1, 1));
  }
}

std::string SpeechBubble::currentText() const { return bubbleText ? bubbleText->text() : std::string(); }

void SpeechBubble::CommitText(const std::string& text) {
  if (!bubbleText) FindParts();
  engine::Text* label = bubbleText.get();
  if (!label) {
    engine::Debug::LogError("SpeechBubble: no text component below " + gameObject()->name());
    return;
  }
  label->SetText(text);
  measuredScale_ = CanvasScale();
  engine::LayoutRebuilder::ForceRebuild(gameObject());
  const engine::Vector2 bounds = text.empty() ? engine::Vector2{} : label->PreferredLayoutSize(maxTextWidth);
  engine::LayoutRebuilder::SetSize(label->gameObject(), 0, bounds.x);
  engine::LayoutRebuilder::SetSize(label->gameObject(), 1, bounds.y);
  const engine::SpriteBorder pad = TextPadding();
  engine::LayoutRebuilder::SetSize(gameObject(), 0, bounds.x + pad.left + pad.right);
  engine::LayoutRebuilder::SetSize(gameObject(), 1, bounds.y + pad.bottom + pad.top);
  // The text sits in the middle of the room the padding leaves, not of the whole picture.
  label->gameObject()->transform().SetAnchoredPosition({(pad.left - pad.right) / 2, (pad.bottom - pad.top) / 2});
}

engine::SpriteBorder SpeechBubble::TextPadding() const {
  const auto* image = GetComponent<engine::Image>();
  if (image && image->type == engine::ImageType::Sliced && image->sprite.sliced()) {
    const engine::SpriteBorder& b = image->sprite.border;
    const float k = image->pixelsPerUnitMultiplier;
    return {b.left * k, b.top * k, b.right * k, b.bottom * k};
  }
  return {kPadding.x / 2, kPadding.y / 2, kPadding.x / 2, kPadding.y / 2};
}

bool SpeechBubble::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* change = dynamic_cast<const LogEvent*>(&logEvent);
  if (!change || change->eventName != LogEvent::evtChange) return false;
  if (!change->text.empty()) CommitText(change->text);
  transform().SetLocalScale(change->localScale);
  // The record is the bubble's state at that moment: an animation or time-out begun before it
  // must not carry on over it.
  curTransition = Transition::Done;
  timeout = kNever;
  return true;
}

void SpeechBubble::OnPointerClick(engine::PointerEventData&) {
  // With the voice on, a tap on the open bubble reads it again; the heart still closes it.
  if (AudioControl::voiceEnabled() && curTransition == Transition::Done && isFullyShown()) {
    AudioControl::Speak(currentText());
    return;
  }
  StartHide();
}

void SpeechBubble::Start() {
  Super::Start();
  FindParts();
  CommitText(currentText());
  transform().SetLocalScale(engine::Vector3(0, 1, 1));
}

void SpeechBubble::Update() {
  Super::Update();
  if (CanvasScale() != measuredScale_ && curTransition != Transition::HideAndShow) CommitText(currentText());
  if (curTransition != Transition::Done) StepTransition();
  if (Now() >= timeout) {
    StartHide();
    timeout = kNever;
  }
}

void SpeechBubble::FindParts() { bubbleText = GetComponentInChildren<engine::Text>(true); }

void SpeechBubble::StartHide() { curTransition = Transition::Hide; }

void SpeechBubble::StepTransition() {
  engine::Vector3 scale = transform().localScale();
  float s = scale.x;
  // A speed of 0 or less opens and closes at once.
  const float step = scaleSpeed > 0 ? scene()->deltaTime() / scaleSpeed : 1.0f;
  const bool opening = curTransition == Transition::Show;
  if (opening) {
    s += step;
    if (s >= 1) {
      s = 1;
      curTransition = Transition::Done;
    }
  } else {
    s -= step;
    if (s <= 0) {
      s = 0;
      if (curTransition == Transition::HideAndShow) {
        CommitText(pendingText);
        curTransition = Transition::Show;
      } else {
        curTransition = Transition::Done;
      }
    }
  }
  scale.x = s;
  transform().SetLocalScale(scale);
  if (s == 0 || s == 1) LogManager::TryAddEvent(LogEvent(s == 1 ? currentText() : std::string(), scale));
  // Once per opening: the text is read as the bubble comes fully open (after its record).
  if (s == 1 && opening) AudioControl::Speak(currentText());
}

float SpeechBubble::CanvasScale() const {
  const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(gameObject());
  return canvas ? canvas->scaleFactor() : 1.0f;
}

float SpeechBubble::Now() const { return scene() ? static_cast<float>(scene()->time()) : 0.0f; }

}  // namespace plateful
