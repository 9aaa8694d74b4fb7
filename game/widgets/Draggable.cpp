/*
 * Pointer events move the item and are written to the log of its screen, and the same records
 * drive it again on replay. A drag passes through OnBeginDrag, OnDrag and OnEndDrag, while game
 * code moves the item through the setters. Those change the transform first and log afterwards,
 * because AddLogEvent stamps each record with the object's current name and world position.
 * HandlePlaybackEvent starts from that stamped position, then applies whatever else the record's
 * name calls for.
 */
#include "game/widgets/Draggable.h"

#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SceneTreeUtils.h"
#include "game/log/LogManager.h"
#include "game/screens/MascotHooks.h"
#include "game/widgets/DragSounds.h"
#include "game/widgets/DropZone.h"
#include "game/widgets/IItemDropReceiver.h"

namespace plateful {

namespace {

// The x, y, z object of the set* records' data.
struct Vector3Record final : engine::Serializable {
  engine::Vector3 v;
  void Describe(engine::FieldVisitor& visitor) override {
    visitor.Field("x", v.x);
    visitor.Field("y", v.y);
    visitor.Field("z", v.z);
  }
};

constexpr engine::Vector2 kReferenceScreen{1920, 1080};

}  // namespace

void Draggable::LogEvent::Describe(engine::FieldVisitor& v) {
  LogEventBase::Describe(v);
  v.Field("src", src);
  v.Field("data", data);
  v.Field("pos", pos);
}

std::string Draggable::Vector3Json(engine::Vector3 v) {
  Vector3Record record;
  record.v = v;
  return engine::Json::Write(record);
}

// The caller's vector changes only when the text was read with nothing skipped; on failure it
// keeps its old value.
bool Draggable::ParseVector3Json(std::string_view json, engine::Vector3& out) {
  Vector3Record record;
  record.v = out;
  const engine::JsonReadResult read = engine::Json::Read(json, record);
  if (!read || !read.skipped.empty()) return false;
  out = record.v;
  return true;
}

// An item at (960, 270) on a 1920 by 1080 canvas gives (0.5, 0.25). A canvas whose measured width
// or height is still zero is passed over for the reference size, which avoids dividing by zero.
engine::Vector2 Draggable::GetNormScreenPos() const {
  engine::Vector2 size = kReferenceScreen;
  if (const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(gameObject())) {
    const engine::Vector2 measured = canvas->transform().rect().size();
    if (measured.x > 0 && measured.y > 0) size = measured;
  }
  const engine::Vector3 p = transform().position();
  return {p.x / size.x, p.y / size.y};
}

LogManager* Draggable::logManager() {
  // The cache is kept only while the manager is still above the item: an item moved to another
  // screen logs to that screen.
  LogManager* cached = _logManager.get();
  if (!cached || !gameObject()->IsChildOf(cached->gameObject())) {
    cached = GetComponentInParent<LogManager>(true);
    _logManager = cached;
  }
  return cached;
}

engine::CanvasGroup* Draggable::canvasGroup() {
  if (!_canvasGroup.get()) _canvasGroup = GetComponent<engine::CanvasGroup>();
  return _canvasGroup.get();
}

void Draggable::AddLogEvent(std::string_view eventName, std::string data) {
  if (!gameObject()) return;
  LogManager* manager = logManager();
  if (!manager) return;
  manager->AddEvent(LogEvent(eventName, gameObject()->name(), std::move(data), transform().position()));
}

void Draggable::SetWorldPos(engine::Vector3 pos) {
  transform().SetPosition(pos);
  AddLogEvent(LogEvent::evtSetPos);
}

void Draggable::SetLocalPosition(engine::Vector3 pos) {
  transform().SetLocalPosition(pos);
  AddLogEvent(LogEvent::evtSetLocalPos, Vector3Json(pos));
}

void Draggable::SetLocalScale(engine::Vector3 scale) {
  transform().SetLocalScale(scale);
  AddLogEvent(LogEvent::evtSetLocalScale, Vector3Json(scale));
}

void Draggable::SetSizeDelta(engine::Vector3 sizeDelta) {
  transform().SetSizeDelta(sizeDelta.xy());
  AddLogEvent(LogEvent::evtSetSizeDelta, Vector3Json(sizeDelta));
}

void Draggable::SetParent(engine::GameObject* parent) {
  gameObject()->SetParent(parent, true);
  AddLogEvent(LogEvent::evtSetParent, parent ? parent->name() : std::string());
}

// The reset has to follow the change of parent, since it is the new parent's origin the item
// should land on, and the record comes last so that it carries the final position.
void Draggable::SetParentAndResetTransform(engine::GameObject* parent) {
  gameObject()->SetParent(parent, false);
  SceneTreeUtils::ResetTransform(transform());
  AddLogEvent(LogEvent::evtSetParent, parent ? parent->name() : std::string());
}

void Draggable::EnableDragStart(bool e) {
  if (engine::CanvasGroup* group = canvasGroup()) {
    group->blocksRaycasts = e;
  } else {
    engine::Debug::LogError("Draggable " + gameObject()->name() + " has no canvas group to switch picking up");
  }
}

void Draggable::Awake() {
  Super::Awake();
  coll = GetComponent<engine::BoxCollider2D>();
  if (engine::BoxCollider2D* c = coll.get()) c->SetEnabled(false);
}

void Draggable::Start() {
  Super::Start();
  AddLogEvent(LogEventBase::evtStart);
}

void Draggable::OnDestroy() {
  AddLogEvent(LogEventBase::evtDestroy);
  Super::OnDestroy();
}

// With the name "apple" and cloneItr 0, the copy becomes "apple" with cloneItr 1 and this object
// becomes "apple|0"; the next drag, begun on the copy, yields "apple|1". The counter travels with
// the spawner, so the numbered names do not repeat.
void Draggable::CreateClone() {
  engine::GameObject* self = gameObject();
  const std::string name = self->name();
  const int32_t c = cloneItr;
  // Logged before the renaming below, so the record carries the spawner's plain name, the one a
  // replay has to find.
  AddLogEvent(LogEvent::evtClone);
  engine::GameObject* parent = self->parent();
  engine::GameObject* copy = Instantiate(self, parent);
  if (copy) {
    copy->transform().SetLocalScale(self->transform().localScale());
    copy->transform().SetPosition(self->transform().position());
    copy->SetName(name);
    if (auto* spawner = copy->GetComponent<Draggable>()) spawner->cloneItr = c + 1;
  }
  self->SetName(name + "|" + std::to_string(c));
  cloneItr = 0;
}

void Draggable::OnBeginDrag(engine::PointerEventData&) {
  // The copy is made while singleInstance is still false; setting it first would leave a copy that
  // no longer spawns. The dragged object then becomes a single item and is not copied when dragged
  // again.
  if (!singleInstance) {
    CreateClone();
    singleInstance = true;
  }
  DragSounds::PlayPickup(sfxPickup);
  EnableDragStart(false);
  AddLogEvent(LogEvent::evtBeginDrag);
  // The panel would otherwise stay open over the game while the child plays.
  MascotHooks::ShowSettingsPanel(false);
  if (engine::BoxCollider2D* c = coll.get()) c->SetEnabled(true);
  // The starting point becomes the baseline for the first "drag" record.
  prevLoggedNormPos = GetNormScreenPos();
}

void Draggable::OnDrag(engine::PointerEventData& eventData) {
  // Under one parent the last sibling is drawn on top, so the item stays above its neighbours
  // while it moves.
  gameObject()->SetAsLastSibling();
  const engine::Vector3 p = transform().position();
  transform().SetPosition({p.x + eventData.delta.x, p.y + eventData.delta.y, p.z});
  const engine::Vector2 norm = GetNormScreenPos();
  // The distance is taken from the last logged position, not the last event, so many small
  // movements add up to a record. On a canvas 1920 wide, a purely horizontal drag logs after more
  // than 192 units.
  if ((norm - prevLoggedNormPos).Length() > kDragLogDistance) {
    AddLogEvent(LogEvent::evtDrag);
    prevLoggedNormPos = norm;
  }
}

void Draggable::OnEndDrag(engine::PointerEventData&) {
  engine::Ref<Draggable> self(this);
  if (auto* receiver = GetComponentInParent<IItemDropReceiver>(true)) receiver->OnItemDropped(*this, dropZone.get());
  if (!self.get()) return;  // the game destroyed the item at once
  // Cleared before the collider goes off: the exit that follows then finds the item no longer tied
  // to the zone, and DropZone::OnExit does not pick another zone for it.
  dropZone = nullptr;
  AddLogEvent(LogEvent::evtEndDrag);
  if (engine::BoxCollider2D* c = coll.get()) c->SetEnabled(false);
}

bool Draggable::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* e = dynamic_cast<const LogEvent*>(&logEvent);
  if (!e) return false;
  // Applied for every record of this type, including those for which the function returns false.
  // It goes to the transform directly and not through SetWorldPos, so the replayed move is not
  // logged again. For "clone" it also puts the item in place before the copy takes over its
  // position.
  transform().SetPosition(e->pos);
  const std::string_view name = e->eventName;
  if (name == LogEventBase::evtStart) {
    gameObject()->SetActive(true);
    return true;
  }
  if (name == LogEvent::evtSetLocalPos || name == LogEvent::evtSetLocalScale || name == LogEvent::evtSetSizeDelta) {
    engine::Vector3 v;
    if (!ParseVector3Json(e->data, v)) {
      engine::Debug::LogError("Draggable " + gameObject()->name() + ": unreadable " + std::string(name) + " data '" +
                              e->data + "'");
      // An unreadable record still counts as handled; the item keeps the stamped position and the
      // rest is left as it was.
      return true;
    }
    if (name == LogEvent::evtSetLocalPos) {
      transform().SetLocalPosition(v);
    } else if (name == LogEvent::evtSetLocalScale) {
      transform().SetLocalScale(v);
    } else {
      transform().SetSizeDelta(v.xy());
    }
    return true;
  }
  if (name == LogEvent::evtClone) {
    CreateClone();
    return true;
  }
  if (name == LogEventBase::evtDestroy) {
    engine::Debug::Log("Destroy:" + gameObject()->name() + " evt:" + std::string(e->typeTag()) +
                       engine::Json::Write(*e));
    Destroy(gameObject());
    return true;
  }
  return false;
}

}  // namespace plateful
