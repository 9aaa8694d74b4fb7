/*
 * Turns the slider, the buttons and the scene clock into positions of the replay. Playing, jumping
 * and dragging all end in a new slider value, and the listener added in Awake hands that value to
 * the player's SetTime, which queues the records that became due. Update then lets the player
 * apply the queue, whether playing or paused. InitComponents has to build the speed buttons before
 * Start gives them their actions, and SetDuration needs a log that is already loaded, since it
 * asks the replay for the marker offsets.
 */
#include "game/log/LogPlaybackControl.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Debug.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/log/LogPlayback.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

namespace {
constexpr std::string_view kMarkerTemplateName = "MarkerTemplate";
}  // namespace

LogPlayback* LogPlaybackControl::logPlayback() {
  if (!_logPlayback.get()) _logPlayback = GetComponentInParent<LogPlayback>(true);
  return _logPlayback.get();
}

engine::Slider* LogPlaybackControl::slider() {
  if (!_slider.get()) _slider = GetComponentInChildren<engine::Slider>(true);
  return _slider.get();
}

float LogPlaybackControl::Now() const { return scene() ? static_cast<float>(scene()->time()) : 0.0f; }

void LogPlaybackControl::InitComponents() {
  // Called for its cache: once Show has moved the control to the root canvas, a search among the
  // ancestors would no longer find the player.
  logPlayback();
  playButtons.clear();
  engine::GameObject* panel = gameObject()->FindDescendant("PlaybackButtonPanel", true);
  playbackButtonPanel = panel;
  engine::Button* tmpl = panel ? panel->GetComponentInChildren<engine::Button>(true) : nullptr;
  if (!tmpl) {
    engine::Debug::LogError("LogPlaybackControl: no PlaybackButtonPanel with a button template");
    return;
  }
  engine::GameObject* tmplObject = tmpl->gameObject();
  // The template is taken out of the panel first, or the loop that empties the panel would destroy
  // it before it is copied.
  tmplObject->SetParent(nullptr, false);
  while (panel->childCount() > 0) DestroyImmediate(panel->GetChild(0));
  for (const float factor : kSpeedFactors) {
    engine::GameObject* copy = Instantiate(tmplObject, panel);
    // The object's name carries the speed, and Play parses it back: 16 gives the name "16" and the
    // label "Play x16". Factors must be whole numbers, as 0.5 would become "0", which Play
    // refuses.
    const std::string number = std::to_string(static_cast<int>(factor));
    copy->SetName(number);
    copy->SetActive(true);
    if (auto* label = copy->GetComponentInChildren<engine::Text>(true)) label->SetText("Play x" + number);
    playButtons.emplace_back(copy->GetComponent<engine::Button>());
  }
  // The result button joins the list so that Start wires it to Play like the speed buttons. It may
  // be unset; Start skips empty entries.
  playButtons.push_back(btnResult);
  // The detached template is no longer needed. A repeated call takes the first speed button in the
  // panel as its template instead.
  DestroyImmediate(tmplObject);
  if (!markers) markers = gameObject()->FindDescendant("Markers", true);
  if (!btnStop) btnStop = Utils::GetChildComponentByName<engine::Button>(this, "Stop", true);
  if (!btnPrev) btnPrev = Utils::GetChildComponentByName<engine::Button>(this, "Prev", true);
  if (!btnNext) btnNext = Utils::GetChildComponentByName<engine::Button>(this, "Next", true);
}

void LogPlaybackControl::Awake() {
  Super::Awake();
  if (engine::Slider* s = slider()) {
    const engine::Ref<LogPlaybackControl> self(this);
    // The cast drops the fraction, so a slider value of 1234.9 moves the player to 1234 ms.
    s->onValueChanged.AddListener([self](float value) {
      if (LogPlaybackControl* control = self.get()) {
        if (LogPlayback* player = control->logPlayback()) player->SetTime(static_cast<int32_t>(value));
      }
    });
  } else {
    engine::Debug::LogError("LogPlaybackControl: no slider below " + gameObject()->name());
  }
}

void LogPlaybackControl::Start() {
  Super::Start();
  const engine::Ref<LogPlaybackControl> self(this);
  for (const engine::Ref<engine::Button>& ref : playButtons) {
    engine::Button* button = ref.get();
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, button = engine::Ref<engine::Button>(button)] {
      if (LogPlaybackControl* control = self.get()) control->Play(button.get());
    });
  }
  if (engine::Button* stop = btnStop.get()) {
    stop->onClick.RemoveAllListeners();
    stop->onClick.AddListener([self] {
      // Stop only halts the clock. The position stays, and Update goes on applying the records
      // that are already queued.
      if (LogPlaybackControl* control = self.get()) control->playing = false;
    });
  }
  const std::pair<engine::Button*, int> jumps[] = {{btnPrev.get(), -1}, {btnNext.get(), 1}};
  for (const auto& [button, direction] : jumps) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, direction = direction] {
      if (LogPlaybackControl* control = self.get()) control->JumpToMarker(direction);
    });
  }
}

void LogPlaybackControl::Play(engine::Button* btn) {
  engine::Slider* s = slider();
  LogPlayback* player = logPlayback();
  if (!btn || !s || !player) return;
  const bool result = btn == btnResult.get();
  if (result) {
    speedFactor = kResultSpeed;
  } else {
    const std::string& name = btn->gameObject()->name();
    float factor = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), factor);
    // The whole name must be a number above zero: "2x" fails because parsing ends early, and the
    // negated comparison also turns away NaN. The speed is a divisor below, so zero must not get
    // through.
    if (ec != std::errc() || end != name.data() + name.size() || !(factor > 0)) {
      engine::Debug::LogError("LogPlaybackControl: the play button '" + name + "' names no speed");
      return;
    }
    speedFactor = factor;
  }
  LogPlayback::wantsResultPanel = result;
  // Play at the end starts over. This has to come before startTime is computed, because the
  // slider's listener moves the player's position that startTime is derived from.
  if (s->value() >= s->maxValue()) s->SetValue(0);
  // Sets the clock back so that Update's formula continues from the current position. At 6000 ms,
  // speed 2 and a clock of 10 s, startTime is 10 - 6000 / 2000 = 7; Update then yields 2 * (10 -
  // 7) * 1000 = 6000, and one second later 8000.
  startTime = Now() - static_cast<float>(player->replay().curTimeMillis()) / (1000 * speedFactor);
  playing = true;
}

void LogPlaybackControl::JumpToMarker(int direction) {
  engine::Slider* s = slider();
  LogPlayback* player = logPlayback();
  if (!s || !player) return;
  const float now = s->value();
  std::optional<int32_t> target;
  // Keeps the nearest offset strictly beyond the position, so pressing the button again moves on
  // instead of staying put. With markers at 1000, 4000 and 9000 and the slider at 4000, previous
  // gives 1000 and next gives 9000.
  for (const int32_t offset : player->replay().MarkerOffsets()) {
    const auto at = static_cast<float>(offset);
    if (direction < 0 && at < now && (!target || offset > *target)) target = offset;
    if (direction > 0 && at > now && (!target || offset < *target)) target = offset;
  }
  if (!target) return;
  // While playing, the next Update would overwrite the jump with the position computed from
  // startTime.
  playing = false;
  s->SetValue(static_cast<float>(*target));
}

void LogPlaybackControl::SetDuration(int32_t durationMillis) {
  engine::Slider* s = slider();
  if (!s) return;
  s->SetMinValue(0);
  s->SetMaxValue(static_cast<float>(durationMillis));
  engine::GameObject* panel = markers.get();
  LogPlayback* player = logPlayback();
  if (!panel || !player) return;
  engine::GameObject* tmpl = panel->FindDescendant(kMarkerTemplateName, true);
  // Removes the marks of the previous log but keeps the template. Counting down keeps the
  // remaining indices valid while children are destroyed.
  for (int i = panel->childCount() - 1; i >= 0; --i) {
    if (panel->GetChild(i) != tmpl) DestroyImmediate(panel->GetChild(i));
  }
  // The duration divides the offsets below, so a log whose records all share one time gets no
  // marks.
  if (!tmpl || durationMillis <= 0) return;
  int32_t previous = -1;
  for (const int32_t offset : player->replay().MarkerOffsets()) {
    if (offset == previous) continue;  // one mark per place
    previous = offset;
    engine::GameObject* mark = Instantiate(tmpl, panel);
    mark->SetName("Marker" + std::to_string(offset));
    // The mark's place as a fraction of the recording: 15000 ms of 60000 gives 0.25. Both anchors
    // get this x and keep their own y.
    const float x = static_cast<float>(offset) / static_cast<float>(durationMillis);
    engine::RectTransform& t = mark->transform();
    t.SetAnchorMin({x, t.anchorMin().y});
    t.SetAnchorMax({x, t.anchorMax().y});
    mark->SetActive(true);
  }
}

void LogPlaybackControl::Show(bool show) {
  LogPlayback* player = logPlayback();
  if (show) {
    // Out of the player, which the replayed screen covers and switches off.
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(gameObject());
    if (canvas) {
      gameObject()->SetParent(canvas->gameObject(), false);
      gameObject()->SetAsLastSibling();
    }
  } else if (player && gameObject()->parent() != player->gameObject()) {
    gameObject()->SetParent(player->gameObject(), false);
  }
  gameObject()->SetActive(show);
  startTime = 0;
  if (engine::Slider* s = slider()) s->SetValue(0);
  playing = false;
  // Leaves the move to the start of play to LateUpdate.
  firstFrame = true;
}

void LogPlaybackControl::Update() {
  Super::Update();
  LogPlayback* player = logPlayback();
  engine::Slider* s = slider();
  if (!player || !s) return;
  if (engine::Button* result = btnResult.get()) result->SetInteractable(player->hasResult());
  if (playing) {
    // The position is computed from the clock rather than added up per frame, so uneven frame
    // times do not build up an error. From 0 at speed 4, a recording of 60000 ms ends after 15
    // seconds.
    s->SetValue(speedFactor * (Now() - startTime) * 1000);
    if (s->value() >= s->maxValue()) playing = false;
  }
  // The back key leaves the replay; so does any other way the replayed screen closed (the top
  // bar's close button of a replayed journal), which would leave the controls over the lists.
  if (engine::Input::GetKeyDown(engine::Key::Escape) || player->replay().screenClosed()) {
    Show(false);
    return;
  }
  if (engine::Text* readout = textTime.get()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(s->value()) / 1000);
    readout->SetText(text);
  }
  // Comes after the slider has moved, so records that just became due can be applied in the same
  // frame. At high speeds several recorded frames may fall due at once while only one is applied
  // per call, so the replayed screen can trail the slider and catch up later.
  player->Dispatch();
  // What the replay has just read aloud, for a researcher with the sound off.
  if (engine::Text* spoken = textSpoken.get()) {
    const std::string& last = AudioControl::lastReplayedText();
    spoken->SetText(last.empty() ? std::string() : "Voice: " + engine::RichText::Plain(last));
  }
}

void LogPlaybackControl::LateUpdate() {
  Super::LateUpdate();
  if (!firstFrame) return;
  firstFrame = false;
  SpeechBubble::SetText("", 0);
  LogPlayback* player = logPlayback();
  // Going through the slider queues the records before the start of play as well, so the screen is
  // brought up to that point although playback is paused. Without such a record the offset is 0.
  if (engine::Slider* s = slider(); s && player) s->SetValue(static_cast<float>(player->GetStartPlayingOffset()));
}

}  // namespace plateful
