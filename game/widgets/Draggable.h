#pragma once
// Draggable: anything the child picks up and moves with a finger (food items, activity cards).
// It follows the pointer's drag events, tells the mini-game among its ancestors (an
// IItemDropReceiver) where it was dropped, and writes every step as a Draggable.LogEvent to the
// log of its screen, from which HandlePlaybackEvent replays it.
//
// Its 2D collider is switched on only while it is dragged, so drop zones (2D triggers) see it only
// then. During a drag its canvas group lets pointer rays through to what lies below; the game
// switches picking-up back on with EnableDragStart(true) when it wants the item draggable again.
//
// A spawner (singleInstance false) leaves a copy of itself in its place when a drag begins: the
// copy keeps the name N and is the spawner from then on, the dragged object is renamed N|c.
// Item names must be unique within a screen, since records name their items.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "game/log/LogEventBase.h"
#include "game/log/PlaybackEventHandler.h"

namespace engine {
class BoxCollider2D;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace plateful {

class DropZone;
class LogManager;

class Draggable : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public PlaybackEventHandler {
  PLATEFUL_COMPONENT(Draggable, engine::Component)

  struct LogEvent final : LogEventBase {
    PLATEFUL_LOG_RECORD(Draggable, LogEvent)

    static constexpr std::string_view evtBeginDrag = "beginDrag";
    static constexpr std::string_view evtDrag = "drag";
    static constexpr std::string_view evtEndDrag = "endDrag";
    static constexpr std::string_view evtDropZoneEnter = "dropZoneEnter";
    static constexpr std::string_view evtDropZoneExit = "dropZoneExit";
    static constexpr std::string_view evtDropZoneDrop = "dropZoneDrop";
    static constexpr std::string_view evtClone = "clone";
    static constexpr std::string_view evtSetPos = "setPos";
    static constexpr std::string_view evtSetParent = "setParent";
    static constexpr std::string_view evtSetLocalPos = "setLocalPos";
    static constexpr std::string_view evtSetLocalScale = "setLocalScale";
    static constexpr std::string_view evtSetSizeDelta = "setSizeDelta";

    LogEvent() = default;
    LogEvent(std::string_view name, std::string src_, std::string data_, engine::Vector3 pos_)
        : LogEventBase(name), src(std::move(src_)), data(std::move(data_)), pos(pos_) {}

    std::string src;
    std::string data;
    engine::Vector3 pos;

    void Describe(engine::FieldVisitor& v) override;
  };

  // A normalised position must move more than this from the last logged one to log "drag".
  static constexpr float kDragLogDistance = 0.1f;

  Draggable() = default;

  std::shared_ptr<const engine::AudioClip> sfxPickup;
  engine::Vector2 prevLoggedNormPos;
  bool singleInstance = true;
  int32_t cloneItr = 0;
  engine::Ref<engine::BoxCollider2D> coll;
  engine::Ref<DropZone> dropZone;

  engine::RectTransform& rectTransform() const { return transform(); }
  // World position divided by the root canvas's size (1920 × 1080 when it has none yet).
  engine::Vector2 GetNormScreenPos() const;

  // Writes a record on this item to the log of the screen it is in; nothing without one.
  void AddLogEvent(std::string_view eventName, std::string data = {});

  // Game code moves items only through these, so that a replay repeats every move.
  void SetWorldPos(engine::Vector3 pos);
  void SetLocalPosition(engine::Vector3 pos);
  void SetLocalScale(engine::Vector3 scale);
  // Takes x and y; the logged data keeps the whole vector.
  void SetSizeDelta(engine::Vector3 sizeDelta);
  // Keeps the world position; null moves the item to the scene's roots.
  void SetParent(engine::GameObject* parent);
  // Puts the item at `parent`'s origin (local transform reset) and logs "setParent" with the
  // item's new place on screen.
  void SetParentAndResetTransform(engine::GameObject* parent);
  // Whether the item catches pointer rays, i.e. can be picked up.
  void EnableDragStart(bool e);

  // Called by the pointer system when a drag of the item begins (copies a spawner, plays the
  // pickup sound, logs "beginDrag", hides the settings panel). Overrides run this first.
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  // Called by the pointer system for each movement of the drag.
  void OnDrag(engine::PointerEventData& eventData) final;
  // Called by the pointer system when the drag ends.
  void OnEndDrag(engine::PointerEventData& eventData) final;

  // Called by the screen that found this item by a record's src. Overrides call the base first.
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  void PreparePlayback() final {}

  void VisitRefs(engine::RefVisitor& v) {
    v(coll);
    v(dropZone);
    v(_logManager);
    v(_canvasGroup);
  }

  // JSON of a 3-vector with members "x", "y", "z", as the set* records carry it.
  static std::string Vector3Json(engine::Vector3 v);
  static bool ParseVector3Json(std::string_view json, engine::Vector3& out);

 protected:
  // Creation step: finds the collider and switches it off. Done here rather than at the start
  // step so that no trigger pass (nor a drag begun before the start step) sees it on.
  void Awake() override;
  // Start step: logs "start". Overrides call the base first.
  void Start() override;
  // Destruction step: logs "destroy". Overrides call the base last.
  void OnDestroy() override;

 private:
  // Leaves a copy of this spawner in its place and takes the next numbered name.
  void CreateClone();
  LogManager* logManager();
  engine::CanvasGroup* canvasGroup();

  engine::Ref<LogManager> _logManager;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace plateful
