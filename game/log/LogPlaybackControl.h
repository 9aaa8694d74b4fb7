#pragma once
// The playback controls of the log player: a time slider over the whole recording (its value is
// the position in milliseconds after the first record, and every change of it moves the player),
// markers on the slider where the play's key records fall with buttons to the previous and next
// one, the speed buttons "Play x1" … "Play x16", a stop button, the result button (plays to the
// end at speed 100 and asks for the result panel), the time readout and the last text read aloud. Every frame it lets
// the player apply one recorded frame. Shown, it sits at the top of the root canvas, over the replayed screen; the back
// key hides it.
//
// Parts, by name below the control: the first Slider (with "Markers" holding the switched-off
// "MarkerTemplate"), "PlaybackButtonPanel" (its first button is the speed buttons' template),
// "Stop", "Prev", "Next", and btnResult and textTime set on the template.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace plateful {

class LogPlayback;

class LogPlaybackControl : public engine::Component {
  PLATEFUL_COMPONENT(LogPlaybackControl, engine::Component)

  static constexpr float kSpeedFactors[] = {1, 2, 4, 8, 16};
  static constexpr float kResultSpeed = 100;

  float startTime = 0;
  bool playing = false;
  std::vector<engine::Ref<engine::Button>> playButtons;
  engine::Ref<engine::Button> btnStop;
  engine::Ref<engine::Button> btnResult;
  engine::Ref<engine::Button> btnPrev;
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::Text> textTime;
  // The last text the replay read aloud ("Voice: ..."), set on the template; may be unset.
  engine::Ref<engine::Text> textSpoken;
  float speedFactor = 1;
  engine::Ref<engine::GameObject> playbackButtonPanel;
  engine::Ref<engine::GameObject> markers;
  bool firstFrame = false;

  // The player among the ancestors (cached, so that it is still known while the control sits
  // outside it).
  LogPlayback* logPlayback();
  // The first slider among the descendants.
  engine::Slider* slider();

  // Called by the player's template building step: the speed buttons from their template.
  void InitComponents();
  // Shows (over the replayed screen) or hides (back below the player) the controls, at 0 and
  // paused.
  void Show(bool show);
  // Called by the player after a load: the slider's range and the markers of the loaded log.
  void SetDuration(int32_t durationMillis);
  // The play action of a speed button or the result button.
  void Play(engine::Button* btn);
  // Pauses at the marker before (-1) or after (+1) the position; nothing when there is none.
  void JumpToMarker(int direction);

  void VisitRefs(engine::RefVisitor& v) {
    v(_logPlayback);
    v(_slider);
    v(playButtons);
    v(btnStop);
    v(btnResult);
    v(btnPrev);
    v(btnNext);
    v(textTime);
    v(textSpoken);
    v(playbackButtonPanel);
    v(markers);
  }

 protected:
  // Creation step (a live control's first switch-on): the slider passes each change on to the
  // player.
  void Awake() override;
  // Start step: the buttons' actions.
  void Start() override;
  // Every frame: the result button's state, the position while playing, the back key (or the
  // replayed screen gone: hidden), the readout, and one recorded frame applied.
  void Update() override;
  // After the frame, on the first frame after a show: the bubble cleared and the position set to
  // the start of play.
  void LateUpdate() override;

 private:
  float Now() const;
  engine::Ref<LogPlayback> _logPlayback;
  engine::Ref<engine::Slider> _slider;
};

}  // namespace plateful
