#pragma once
// A grid of cells in a clipping "Viewport" that scrolls by whole rows, animated, when its up and
// down buttons ("ButtonUp", "ButtonDown") are pressed. The content's local y is the scroll
// position: 0 shows the first row, larger values later rows. Every press is logged as a
// GridScroll.LogEvent and replayed by jumping to its target, so a replay shows the same rows.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/log/LogEventBase.h"
#include "game/log/PlaybackEventHandler.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace plateful {

class LogManager;

class GridScroll : public engine::Component, public PlaybackEventHandler {
  PLATEFUL_COMPONENT(GridScroll, engine::Component)

  struct LogEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(GridScroll, LogEvent)
    static constexpr std::string_view evtSetTargetPos = "setTargetPos";
    LogEvent() = default;
    LogEvent(float targetScrollPos_, float scrollPos_, std::string src_)
        : LogEventBase(evtSetTargetPos),
          targetScrollPos(targetScrollPos_),
          scrollPos(scrollPos_),
          src(std::move(src_)) {}
    float targetScrollPos = 0;
    float scrollPos = 0;
    std::string src;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr float kDefaultSpeed = 200;

  engine::Ref<engine::Button> btnUp;
  engine::Ref<engine::Button> btnDn;
  float scrollStep = 100;
  engine::Ref<engine::GameObject> content;
  float targetPos = 0;
  float speedFactor = 1;
  float speed = kDefaultSpeed;
  // The object of the grid layout inside the content (the content itself when it has the grid).
  engine::Ref<engine::GameObject> container;
  float maxPos = 700;

  // Called by the owning game when it lays its shelf out (again after filling it): finds the
  // parts by name and measures the rows — scrollStep is the grid's cell height plus its vertical
  // spacing, maxPos the whole rows by which the grid is taller than the viewport.
  void InitComponents();
  // Called by the buttons: one row up (towards the first) or down; logs the new target.
  void Scroll(bool up);
  // Called by the owning game before a replay: jumps to `pos` without animation or logging.
  void SetPosImmediatly(float pos);

  float curPos() const;
  void SetCurPos(float pos);

  // Called by the owning screen with every replayed record: takes this widget's "setTargetPos"
  // by jumping to its target.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  void PreparePlayback() override {}

  void VisitRefs(engine::RefVisitor& v) {
    v(btnUp);
    v(btnDn);
    v(content);
    v(container);
    v(viewport_);
    v(_logManager);
  }

 protected:
  // Once, before the first frame: the buttons' click actions, target 0.
  void Start() override;
  // Every frame: moves towards the target and shows each button only while it can move.
  void Update() override;

 private:
  LogManager* logManager();

  engine::Ref<engine::GameObject> viewport_;
  engine::Ref<LogManager> _logManager;
};

}  // namespace plateful
