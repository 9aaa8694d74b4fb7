/*
 * Carries a screen from its first enable to its destruction and ties it to the stack, log,
 * statistics and speech bubble. Events go through AddLogEvent to the log writer, and
 * HandlePlaybackEvent takes start and task records back in a replay, matched by the screen's
 * object name. A task lives in curTask_ from OnTaskStart to OnTaskDone, which writes it as JSON.
 * isPrefabish tells templates from live screens and cuts the enable, start and close steps short
 * for them.
 */
#include "game/screens/ScreenBase.h"

#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/BuildUtils.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/log/LogManager.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/screens/MascotHooks.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/TopCanvas.h"
#include "game/state/GameState.h"
#include "game/state/ScreenStats.h"
#include "game/widgets/Arrow.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

void ScreenBase::LogEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("src", src);
  v.Field("data", data);
}

// A failed search is not remembered: the next call looks again, so a writer that appears above the
// screen later is still found.
LogManager* ScreenBase::logManager() {
  if (LogManager* cached = _logManager.get()) return cached;
  _logManager = GetComponentInParent<LogManager>(true);
  return _logManager.get();
}

void ScreenBase::AddLogEvent(std::string_view eventName, std::string_view data) {
  LogManager* log = logManager();
  if (!log) return;
  log->AddEvent(LogEvent(eventName, name(), std::string(data)));
}

engine::Canvas* ScreenBase::canvas() {
  if (!_canvas.get()) _canvas = GetComponent<engine::Canvas>();
  return _canvas.get();
}

bool ScreenBase::isPrefabish() const { return GetComponentInParent<ScreenPrefabManager>(true) != nullptr; }

ScreenStats& ScreenBase::screenStats() { return ScreenStats::Get(TypeName()); }

// Replaces a task that is still running; the old one is dropped without a "taskDone" record.
void ScreenBase::OnTaskStart(std::string taskName) {
  Task task;
  task.name = std::move(taskName);
  task.startTime = Utils::currentTimeMillis();
  curTask_ = std::move(task);
}

void ScreenBase::OnTaskInteractionStart() {
  // Zero means no interaction yet, so only the first one sets the time: calls at 1000 and 1500 ms
  // leave 1000.
  if (curTask_ && curTask_->interactionStartTime == 0) curTask_->interactionStartTime = Utils::currentTimeMillis();
}

void ScreenBase::OnTaskDone(bool successful, std::string resultData) {
  // Without a running task nothing is logged, so a second call for the same task has no effect.
  if (!curTask_) return;
  curTask_->resultData = std::move(resultData);
  curTask_->successful = successful;
  curTask_->endTime = Utils::currentTimeMillis();
  AddLogEvent(evtTaskDone, engine::Json::Write(*curTask_));
  curTask_.reset();
}

std::string ScreenBase::GetGraphicsPath() const {
  return std::string(Paths::graphicsInterface) + std::string(TypeName());
}

void ScreenBase::SetGraphicAlternative(GraphicAlternative alt) {
  graphicAlternative = alt;
  AlterableScreenImage::SetAlternative(this, alt);
  if (TopCanvas* top = TopCanvas::instance()) AlterableScreenImage::SetAlternative(top, alt);
}

void ScreenBase::SetSpeechBubbleText(const std::string& text, float duration) {
  SpeechBubble::SetText(text, duration);
  // Timed texts are not remembered: a locked game's 5-second hint leaves lastSpeechBubbleText at
  // the last lasting text.
  if (duration < 0) lastSpeechBubbleText = text;
}

void ScreenBase::ShowStartSpeechBubble() {
  SetSpeechBubbleText(GameControl::language().GetScreenTexts(TypeName()).speechBubbleOnStart, -1);
}

void ScreenBase::OnEnable() {
  Super::OnEnable();
  if (isPrefabish()) return;
  // screenStats is virtual, so a subclass such as Journal can have its views and active time
  // counted in its own record.
  ScreenStats& stats = screenStats();
  stats.IncreaseViewCnt();
}

void ScreenBase::LogStartRecords() {
  const BuildUtils* build = BuildUtils::instance();
  AddLogEvent(evtBuildVersion, build ? build->buildVersion() : BuildUtils::ConfiguredBuildVersion());
  AddLogEvent(evtGraphicAlternative, ToName(graphicAlternative));
  AddLogEvent(LogEventBase::evtStart);
}

void ScreenBase::Start() {
  Super::Start();
  if (!isPrefabish()) {
    ScreenStack::Push(this);
    LogStartRecords();
    ShowStartSpeechBubble();
  }
  MascotHooks::ClearUnlockSequence();
  MascotHooks::ShowSettingsPanel(false);
}

void ScreenBase::Update() {
  Super::Update();
  if (const engine::Scene* s = scene()) {
    ScreenStats& stats = screenStats();
    stats.SetActiveDurSec(stats.ActiveDurSec() + s->deltaTime());
  }
}

void ScreenBase::Close() {
  // Logged first, while the screen is still in place below its log writer.
  AddLogEvent(evtClose);
  // Only the screen on top may pop: a screen closed from below must not take another with it.
  if (ScreenStack::top() == this) ScreenStack::Pop();
  MascotHooks::ShowSettingsPanel(false);
  Arrow::Hide();
  // A template stops here, after the shared panel and arrow are hidden, and stays in the store for
  // later clones.
  if (isPrefabish()) return;
  SpeechBubble::Hide();
  // Off at once: until the deferred destroy the closed screen takes no taps and no frame time.
  gameObject()->SetActive(false);
  Destroy(gameObject());
  GameState::Save();
}

// Records of another screen give false. The start records are consumed without being applied, the
// art set included, and "close" is not consumed here.
bool ScreenBase::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* e = dynamic_cast<const LogEvent*>(&logEvent);
  if (!e || e->src != name()) return false;
  if (e->eventName == evtTaskDone) {
    Task task;
    // Read into a local task, so an unreadable record leaves the previous replayedTask_ unchanged.
    if (const engine::JsonReadResult read = engine::Json::Read(e->data, task); !read) {
      engine::Debug::LogError("Screen " + name() + ": unreadable \"taskDone\" record (" + read.error + "): " + e->data);
      return false;
    }
    replayedTask_ = std::move(task);
    return true;
  }
  return e->eventName == evtBuildVersion || e->eventName == evtGraphicAlternative ||
         e->eventName == LogEventBase::evtStart;
}

void ScreenBase::PreparePlayback() {
  // Raycasters on switched-off parts are included, so a part that is switched on during the replay
  // takes no taps either.
  for (engine::GraphicRaycaster* caster : GetComponentsInChildren<engine::GraphicRaycaster>(true)) {
    caster->SetEnabled(false);
  }
}

}  // namespace plateful
