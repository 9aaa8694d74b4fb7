/*
 * Reduces a replay's records to the last values they logged, then compares those with the live
 * scene. One pass over the events, told apart by their dynamic type, fills an entry per item and
 * remembers the last heart, bubble and task records. The second half looks up each live
 * counterpart and passes the pair to one local lambda, which counts the check and stores a
 * mismatch when they differ. What was never logged adds no check, so a replay without such records
 * is reported as faithful with zero checks.
 */
#include "game/log/ReplayFidelity.h"

#include <cmath>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/io/Json.h"
#include "engine/io/JsonTextWriter.h"
#include "game/log/LogReplay.h"
#include "game/screens/ScreenBase.h"
#include "game/widgets/Draggable.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

namespace {

constexpr float kPositionTolerance = 0.01f;
constexpr float kScaleTolerance = 1e-4f;

struct ItemRecord {
  engine::Vector3 pos;
  std::optional<engine::Vector3> scale;
  bool destroyed = false;
};

std::string Text(engine::Vector3 v) {
  std::string text = "(";
  engine::JsonTextWriter::AppendFloat(text, v.x);
  text += ", ";
  engine::JsonTextWriter::AppendFloat(text, v.y);
  text += ", ";
  engine::JsonTextWriter::AppendFloat(text, v.z);
  return text + ")";
}

bool Near(engine::Vector3 a, engine::Vector3 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

std::string TaskText(const Task& task) {
  return task.name + (task.successful ? " successful" : " unsuccessful") + " result '" + task.resultData.value_or("") +
         "'";
}

// The item named `name` below the screen: the one shown (active in the hierarchy) when there is
// one, else a switched-off one; null when there is none.
const Draggable* FindItem(const ScreenBase* screen, const std::string& name) {
  if (!screen) return nullptr;
  const Draggable* hidden = nullptr;
  for (const Draggable* item : screen->GetComponentsInChildren<Draggable>(true)) {
    if (item->gameObject()->name() != name) continue;
    if (item->gameObject()->activeInHierarchy()) return item;
    // The first hidden match is only remembered, since a shown item of the same name may still
    // come.
    if (!hidden) hidden = item;
  }
  return hidden;
}

}  // namespace

std::string ReplayFidelity::Mismatch::Line() const {
  return what + ": recorded " + recorded + ", replayed " + replayed;
}

ReplayFidelity::Report ReplayFidelity::Check(const LogReplay& replay) {
  std::map<std::string, ItemRecord> items;
  // The map sorts by name; this list keeps the order of first appearance, so mismatches come out
  // in log order.
  std::vector<std::string> itemOrder;
  const Heart::LogEvent* heart = nullptr;
  const SpeechBubble::LogEvent* bubble = nullptr;
  std::optional<std::string> bubbleText;
  const ScreenBase::LogEvent* task = nullptr;
  const ScreenBase* screen = replay.screen();
  for (const std::shared_ptr<LogEventBase>& e : replay.events()) {
    if (const auto* drag = dynamic_cast<const Draggable::LogEvent*>(e.get())) {
      // An existing entry is kept, so a scale logged earlier outlives later records that carry
      // none, while pos and destroyed are overwritten by each record. An item with any record
      // after its "destroy" is therefore expected to be present.
      auto [at, added] = items.try_emplace(drag->src);
      if (added) itemOrder.push_back(drag->src);
      ItemRecord& item = at->second;
      item.pos = drag->pos;
      item.destroyed = drag->eventName == LogEventBase::evtDestroy;
      engine::Vector3 scale;
      if (drag->eventName == Draggable::LogEvent::evtSetLocalScale && Draggable::ParseVector3Json(drag->data, scale)) {
        item.scale = scale;
      }
    } else if (const auto* face = dynamic_cast<const Heart::LogEvent*>(e.get())) {
      heart = face;
    } else if (const auto* change = dynamic_cast<const SpeechBubble::LogEvent*>(e.get())) {
      bubble = change;
      // An empty text does not replace the last one that had words, so the text is compared even
      // when the final bubble record carries none.
      if (!change->text.empty()) bubbleText = change->text;
    } else if (const auto* screenEvent = dynamic_cast<const ScreenBase::LogEvent*>(e.get())) {
      if (screenEvent->eventName == ScreenBase::evtTaskDone) task = screenEvent;
    }
  }

  Report report;
  auto check = [&report](bool same, std::string what, std::string recorded, std::string replayed) {
    ++report.checks;
    if (!same) report.mismatches.push_back({std::move(what), std::move(recorded), std::move(replayed)});
  };

  for (const std::string& name : itemOrder) {
    const ItemRecord& recorded = items.at(name);
    const Draggable* item = FindItem(screen, name);
    if (recorded.destroyed) {
      // Even a switched-off item of that name counts as present here. Position and scale are not
      // compared for a destroyed item.
      check(!item, name + " presence", "destroyed", item ? "present" : "destroyed");
      continue;
    }
    if (!item) {
      check(false, name + " presence", "present", "missing");
      continue;
    }
    check(item->gameObject()->activeInHierarchy(), name + " active", "active", "inactive");
    const engine::Vector3 pos = item->transform().position();
    check(Near(pos, recorded.pos, kPositionTolerance), name + " position", Text(recorded.pos), Text(pos));
    if (recorded.scale) {
      const engine::Vector3 scale = item->transform().localScale();
      check(Near(scale, *recorded.scale, kScaleTolerance), name + " scale", Text(*recorded.scale), Text(scale));
    }
  }

  if (heart) {
    const Heart* live = Heart::instance();
    const std::string recorded(Heart::StateName(heart->state));
    const std::string replayed = live ? std::string(Heart::StateName(live->state)) : "no heart";
    check(recorded == replayed, "heart face", recorded, replayed);
  }
  if (bubble) {
    const SpeechBubble* live = SpeechBubble::instance();
    // Open means an x scale of at least one half: 0.5 is open, 0.49 is closed. A missing live
    // bubble counts as closed and so agrees with a recorded closed one.
    const bool recordedOpen = bubble->localScale.x >= 0.5f;
    const bool replayedOpen = live && live->transform().localScale().x >= 0.5f;
    check(recordedOpen == replayedOpen, "speech bubble", recordedOpen ? "open" : "closed",
          replayedOpen ? "open" : "closed");
    if (bubbleText) {
      const std::string replayed = live ? live->currentText() : "<no bubble>";
      check(replayed == *bubbleText, "speech bubble text", "'" + *bubbleText + "'", "'" + replayed + "'");
    }
  }
  if (task) {
    Task recorded;
    const bool readable = static_cast<bool>(engine::Json::Read(task->data, recorded));
    const std::optional<Task>& replayed = screen ? screen->replayedTask() : std::nullopt;
    const std::string recordedText = readable ? TaskText(recorded) : "unreadable " + task->data;
    // The test of replayed must come first, because TaskText dereferences it. A record that cannot
    // be read fails whatever the screen holds, and its raw data is shown as the recorded side.
    check(replayed && readable && TaskText(*replayed) == recordedText, "screen task", recordedText,
          replayed ? TaskText(*replayed) : (screen ? "none" : "no screen"));
  }
  return report;
}

}  // namespace plateful
