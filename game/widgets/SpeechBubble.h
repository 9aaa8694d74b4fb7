#pragma once
// The one speech bubble of the scene, beside the heart: every instruction, praise and hint the
// game gives is shown here. A new text never just replaces the old one: the bubble closes
// (its x scale shrinks to 0), takes the text and resizes to it, then opens again, with a
// heartbeat. Each time it comes fully open its text is read aloud (AudioControl::Speak). A text
// may close by itself after a time-out; a tap reads it again while the voice is on, and
// otherwise closes it.
//
// Every opening or closing that completes is logged ("change") through the top screen's log,
// and a replay restores text and scale from those records.

#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Sprite.h"
#include "game/log/LogEventBase.h"
#include "game/log/PlaybackEventHandler.h"

namespace engine {
class Text;
}

namespace plateful {

class SpeechBubble : public engine::Component, public engine::IPointerClickHandler, public PlaybackEventHandler {
  PLATEFUL_COMPONENT(SpeechBubble, engine::Component)

  enum class Transition { Done = 0, Hide = 1, HideAndShow = 2, Show = 3 };

  struct LogEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(SpeechBubble, LogEvent)
    static constexpr std::string_view evtChange = "change";
    LogEvent() = default;
    LogEvent(std::string text_, engine::Vector3 localScale_);
    // The text when the bubble has just opened fully, "" when it has just closed.
    std::string text;
    engine::Vector3 localScale;
    void Describe(engine::FieldVisitor& v) override;
  };

  // A time-out that never comes.
  static constexpr float kNever = std::numeric_limits<float>::max();
  // The padding around the text of a bubble picture without nine-slice borders: the bubble is
  // the text's bounds plus this. A sliced picture pads the text with its borders instead, so
  // the text stays inside the body and clear of the tail.
  static constexpr engine::Vector2 kPadding{60, 40};

  // The scene's bubble, switched off or not; nullptr when there is none.
  static SpeechBubble* instance();
  // Shows `text` ("" closes the bubble); `duration` seconds later it closes by itself, never
  // when `duration` <= 0. The same text while it is fully shown only renews the time-out.
  static void SetText(std::string_view text, float duration);
  static void Hide();
  // The bubble is open all the way (x scale exactly 1).
  static bool isFullyShown();
  // Opens (scale 1, 1, 1) or closes (0, 1, 1) the bubble at once, without animation.
  static void ShowImmediately(bool show);

  // Puts `text` into the text component and sizes the bubble to it, measured at the canvas's
  // present pixel size.
  void CommitText(const std::string& text);
  // The room around the text in layout units: the bubble picture's nine-slice borders, or
  // kPadding split evenly when the picture has none.
  engine::SpriteBorder TextPadding() const;
  // Consumes "change" records: their text (unless "") and their scale.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  void PreparePlayback() override {}
  // Called when the bubble is tapped: an open bubble reads its text again while the voice is on;
  // otherwise it closes.
  void OnPointerClick(engine::PointerEventData& data) override;

  // Seconds of a full opening or closing.
  float scaleSpeed = 0.25f;
  // Text wider than this (layout units) wraps.
  float maxTextWidth = 1100;

  // The one bubble's state: kept on the instance, so that a new scene starts afresh.
  Transition curTransition = Transition::Done;
  std::string pendingText;
  float timeout = kNever;

  // The text now in the text component ("" when there is none).
  std::string currentText() const;

  void VisitRefs(engine::RefVisitor& v) { v(bubbleText); }

 protected:
  // Start step: finds the text, sizes the bubble to it and closes the bubble at once.
  void Start() override;
  // Every frame: sizes the bubble anew when the canvas's scale has changed (the window was
  // resized: glyphs of another pixel size need another width), runs the transition under way,
  // then the time-out.
  void Update() override;

 private:
  void FindParts();
  void StartHide();
  void StepTransition();
  float Now() const;

  float CanvasScale() const;

  engine::Ref<engine::Text> bubbleText;
  // The canvas scale the text was last measured at.
  float measuredScale_ = 0;
};

}  // namespace plateful
