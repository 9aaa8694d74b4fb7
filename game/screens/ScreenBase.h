#pragma once
// The base of every screen. A screen is a clone of its template (ScreenPrefabManager) that
// counts a view each time it is switched on, pushes itself onto the ScreenStack in its start
// step, logs its start and close through the LogManager on its object or above, shows its start
// text in the speech bubble, adds its frame time to its active time, and on Close pops itself,
// is destroyed and saves the game state. Below the template store (isPrefabish) a screen is a
// template: it neither counts, pushes, logs its start, nor destroys itself or saves.
//
// Order of a live screen's steps (engine lifecycle): Awake; OnEnable (view +1); Start (push,
// "buildVersion", "graphicAlternative", "start", start text); Update every frame (active time);
// OnDisable while a screen lies above it, OnEnable again (view +1) when that one closes.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GraphicAlternative.h"
#include "game/log/LogEventBase.h"
#include "game/log/PlaybackEventHandler.h"
#include "game/screens/Task.h"

namespace engine {
class Canvas;
}

namespace plateful {

class LogManager;
class ScreenStats;

class ScreenBase : public engine::Component, public PlaybackEventHandler {
  PLATEFUL_COMPONENT(ScreenBase, engine::Component)

  // A screen event: which screen wrote it and its data (empty when there is none).
  struct LogEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(ScreenBase, LogEvent)
    LogEvent() = default;
    LogEvent(std::string_view eventName_, std::string src_, std::string data_)
        : LogEventBase(eventName_), src(std::move(src_)), data(std::move(data_)) {}
    std::string src;
    std::string data;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr std::string_view evtBuildVersion = "buildVersion";
  static constexpr std::string_view evtGraphicAlternative = "graphicAlternative";
  static constexpr std::string_view evtTaskDone = "taskDone";
  static constexpr std::string_view evtClose = "close";

  GraphicAlternative graphicAlternative = GraphicAlternative::AltA;
  std::string lastSpeechBubbleText;

  // Called by the screen and the components inside it for every event they log: a LogEvent with
  // this screen's object name as src, handed to the log writer; nothing without a writer.
  virtual void AddLogEvent(std::string_view eventName, std::string_view data = {});
  // The records that open a screen's log (build version, art set, "start"): at the screen's
  // start, and again when a new player's log begins on a screen that stays open (NewPlayer).
  void LogStartRecords();
  // Called wherever the screen's statistics record is needed (views, active time).
  virtual ScreenStats& screenStats();
  // Called by the alterable images below the screen: the folder of their pictures,
  // Graphics/Interface/<screen type name>.
  virtual std::string GetGraphicsPath() const;
  // Called when the art set changes: switches every alterable image below the screen (inactive
  // ones too) and those of the top bar.
  virtual void SetGraphicAlternative(GraphicAlternative alt);
  // Called by the screen (and the template building step) to find its parts by name.
  virtual void InitComponents() {}
  // Called by the template building step: regenerates the screen's generated content.
  virtual void Rebuild() {}
  // Called by the start step (and by screens that greet again): the screen's start text.
  virtual void ShowStartSpeechBubble();
  // Called to leave the screen: its close button, the back key, go-home, a reset, the result
  // panel.
  virtual void Close();
  // Called by the log player for each replayed record; true when consumed. The base consumes
  // this screen's own records of its start ("buildVersion", "graphicAlternative", "start") and
  // its finished tasks ("taskDone", kept as replayedTask()).
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  // Called by the log player before the first replayed record: the screen takes no pointer
  // input any more (its hit-test switches, its own included, are off).
  void PreparePlayback() override;

  // Below the screen template store: a template, not a live screen.
  bool isPrefabish() const;
  // The canvas on the screen's own object (nullptr when it has none), cached.
  engine::Canvas* canvas();

  void OnTaskInteractionStart();
  void OnTaskDone(bool successful, std::string resultData);
  const std::optional<Task>& curTask() const { return curTask_; }
  // The task of the last "taskDone" record replayed on this screen.
  const std::optional<Task>& replayedTask() const { return replayedTask_; }

  void VisitRefs(engine::RefVisitor& v) {
    v(_logManager);
    v(_canvas);
  }

 protected:
  // The cached log writer; when absent, the first LogManager on this object or its ancestors.
  LogManager* logManager();
  void OnTaskStart(std::string taskName);
  // Shows `text` for `duration` seconds (negative: until replaced, and remembered in
  // lastSpeechBubbleText).
  void SetSpeechBubbleText(const std::string& text, float duration);

  // Creation step: nothing here.
  void Awake() override {}
  // Each time the screen is switched on: a live screen counts a view.
  void OnEnable() override;
  // Once, before the first frame: push, log the start, greet; templates only clear the test
  // menu's sequence and hide the settings panel.
  void Start() override;
  // Each frame while on: adds the frame's duration to the active time.
  void Update() override;
  // Each time the screen is switched off: nothing here.
  void OnDisable() override {}

 private:
  engine::Ref<LogManager> _logManager;
  engine::Ref<engine::Canvas> _canvas;
  std::optional<Task> curTask_;
  std::optional<Task> replayedTask_;
};

}  // namespace plateful
