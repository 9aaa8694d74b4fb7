/*
 * Runs a play from the shuffled shelf to the logged plan, and replays one from its records. Each
 * card has a placeholder on the shelf as its home; a drag moves the card to the screen, and the
 * drop sends it into a slot of the selected day or back home. The drop also moves the selection on
 * and decides whether Done shows; Done turns the days' percentages into the accuracy. Cards
 * carried along by a day or the shelf are logged once that rests. A replay starts with
 * PreparePlayback, then HandlePlaybackEvent matches this shelf to the recorded one.
 */
#include "game/minigames/activate/Activate.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Utils.h"
#include "game/log/LogPlayback.h"
#include "game/minigames/activate/Activity.h"
#include "game/minigames/activate/ActivityDay.h"
#include "game/minigames/activate/ActivitySlot.h"
#include "game/minigames/activate/ActivitySlotContainer.h"
#include "game/screens/TestManager.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/GridScroll.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

namespace {
// The days in the result panel: small enough for the panel to fit the screen with its info text
// on two lines, large enough for the days' result text (see the template) to stay readable.
constexpr float kResultScale = 0.5f;
// The example percentages the days of the template show.
constexpr int kDemoPercents[] = {25, 50, 75, 100, 125};

// Accepts null, and calls SetActive only when the object's own switch differs from the wanted
// state.
void ShowObject(engine::GameObject* object, bool show) {
  if (object && object->activeSelf() != show) object->SetActive(show);
}
}  // namespace

void Activate::LoggableComposition::Day::Describe(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("percent", percent);
  v.Field("activities", activities);
}

void Activate::LoggableComposition::Describe(engine::FieldVisitor& v) {
  v.Field("hitCnt", hitCnt);
  v.Field("days", days);
}

// Searched below the container, not the whole screen: the result copy is placed beside the
// container, so its days are not counted here.
std::vector<ActivityDay*> Activate::days() const {
  const engine::GameObject* container = daysContainer.get();
  return container ? container->GetComponentsInChildren<ActivityDay>(true) : std::vector<ActivityDay*>{};
}

std::vector<Activity*> Activate::activities() const { return GetComponentsInChildren<Activity>(true); }

std::vector<ActivitySlot*> Activate::slots() const { return GetComponentsInChildren<ActivitySlot>(true); }

void Activate::Start() {
  Super::Start();
  // The action looks the game up again at each click and does nothing once the reference yields
  // none.
  const engine::Ref<Activate> self(this);
  Utils::SetButtonClickAction(btnDone.get(), [self] {
    if (Activate* game = self.get()) game->OnBtnDone();
  });
  const std::vector<ActivityDay*> all = days();
  if (!all.empty()) SetCurDay(all.front(), true);
  if (engine::Button* done = btnDone.get()) ShowObject(done->gameObject(), false);
  // The shelf's children are the placeholders, so the cards move with them and each homeTransform
  // stays valid.
  Utils::RandomizeChildOrder(shelf.get());
  // Laid out now, so that the cards' "start" records (their start step follows) carry their
  // places on the shuffled shelf.
  if (engine::GameObject* s = shelf.get()) engine::LayoutRebuilder::ForceRebuild(s);
  HideResults();
}

void Activate::HideResults() {
  for (ActivityDay* day : days()) day->HideResult();
}

// A null day deselects them all and is logged with an empty name.
void Activate::SetCurDay(ActivityDay* day, bool animate) {
  for (ActivityDay* d : days()) {
    d->SetSelected(d == day);
    if (!animate) d->SetTargetScaleNow();
  }
  AddLogEvent(evtSetCurDay, day ? day->gameObject()->name() : std::string());
  curDay = day;
}

void Activate::LayOutAgain(engine::GameObject* container) {
  auto* group = container ? container->GetComponent<engine::LayoutGroup>() : nullptr;
  if (!group) return;
  group->SetEnabled(false);
  group->SetEnabled(true);
}

void Activate::UpdateLayout() { LayOutAgain(daysContainer.get()); }

// Reached at each drag, but the guard lets it through only while no play runs, so the cards are
// not logged as shelved again in the middle of a play.
void Activate::BeginIfNotPlaying() {
  if (isPlaying()) return;
  for (Activity* card : activities()) card->AddLogEvent(evtShelfed);
  Super::BeginIfNotPlaying();
}

void Activate::OnBeginDrag(Activity& act) {
  // Must come before the card changes parent: the "shelfed" records are to show this card still in
  // its place.
  BeginIfNotPlaying();
  SpeechBubble::Hide();
  Heart::SetNeutral();
  act.SetParent(gameObject());
}

bool Activate::OnItemDropped(Draggable& item, DropZone* dropZone) {
  auto* slot = dynamic_cast<ActivitySlot*>(dropZone);
  auto* act = dynamic_cast<Activity*>(&item);
  if (!act) return false;
  ActivityDay* day = curDay.get();
  // A full slot takes no second card, even one the trigger reported before the first landed.
  const bool placed = slot && day && slot->day.get() == day && !slot->IsFull() && slot->container();
  // Home is the default destination; only an accepted drop replaces it with the slot's container.
  engine::GameObject* destination = act->homeTransform.get();
  if (placed) {
    slot->DropItem(item);
    // The day's other cards, counting one still flying in: this drop is its third when there
    // are two.
    int others = 0;
    for (const ActivitySlot* s : day->GetComponentsInChildren<ActivitySlot>(true)) others += s != slot && s->IsFull();
    // Holds the slot for the card during its flight; the landing callback below releases it.
    slot->incoming = act;
    if (others == kSlotsPerDay - 1) {
      const std::vector<ActivityDay*> all = days();
      // Stops one short of the end, so the last day never moves the selection on: with five days,
      // i runs from 0 to 3. A next day that already holds a card is not selected either.
      for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i] == day && all[i + 1]->activities().empty()) SetCurDay(all[i + 1], true);
      }
    }
    AudioControl::PlayRandomPop();
    destination = slot->container();
  }
  const engine::Ref<Activity> card(act);
  const engine::Ref<ActivitySlot> target(placed ? slot : nullptr);
  // The callback reaches card and slot through references, since either may be gone by the
  // landing. It clears incoming only while that still names this card, so a later card's claim is
  // kept.
  act->GoToTransform(destination, true, [card, target] {
    Activity* c = card.get();
    if (ActivitySlot* s = target.get(); s && s->incoming.get() == c) s->incoming = nullptr;
    // A card that lands in a day selected away meanwhile (its third card moves the selection on)
    // may not be picked up there.
    if (c) {
      const ActivityDay* landedIn = c->GetComponentInParent<ActivityDay>(true);
      c->SetEnabled(!landedIn || landedIn->selected);
    }
  });
  ShowDoneIfReady(placed ? slot : nullptr);
  AddLogEvent(evtActivityDropped, act->gameObject()->name() + "," + (placed ? slot->gameObject()->name() : ""));
  return placed;
}

// Called while the dropped card may still be in flight, so droppedOn counts as filled whatever it
// holds; it is null when the card was sent home.
void Activate::ShowDoneIfReady(const ActivitySlot* droppedOn) {
  engine::Button* done = btnDone.get();
  if (!done) return;
  bool allFilled = true;
  for (const ActivitySlot* s : slots()) allFilled = allFilled && (s == droppedOn || s->IsFull());
  // With fewer cards than slots the plan is complete once no card is left on the shelf.
  bool shelfEmpty = true;
  for (const Activity* card : activities()) {
    const engine::GameObject* home = card->homeTransform.get();
    shelfEmpty = shelfEmpty && !(home && card->gameObject()->parent() == home);
  }
  // The empty shelf counts only after a drop into a slot, because a refused card is on its way
  // back to the shelf. With five days of three slots and 20 cards, allFilled decides, with five
  // cards left over. The same call hides Done again when a later drop finds the plan incomplete.
  ShowObject(done->gameObject(), TestManager::shortGames || allFilled || (droppedOn && shelfEmpty));
}

void Activate::OnBtnDone() {
  const std::vector<ActivityDay*> all = days();
  int hits = 0;
  for (const ActivityDay* day : all) hits += day->GetPercent() > 99 ? 1 : 0;
  // Three of five days at 100 % give 3 / 5 = 0.6; without days the accuracy is 0 instead of 0 / 0.
  OnDone(all.empty() ? 0.0f : static_cast<float>(hits) / static_cast<float>(all.size()));
  if (engine::Button* done = btnDone.get()) ShowObject(done->gameObject(), false);
}

ResultPanelContent Activate::GetResultPanelContent(const Result&) {
  engine::GameObject* container = daysContainer.get();
  if (!container) return ResultPanelContent(std::vector<engine::GameObject*>{});
  // Made switched off, so that nothing in it starts: its cards would log "start" and "destroy"
  // under the names of the real ones, and answer their records in a replay.
  engine::GameObject* staging = engine::GameObject::Create("ResultCopies", gameObject());
  staging->SetActive(false);
  engine::GameObject* copy = Instantiate(container, staging);
  // The days switch to their results first, while their cards are still Activity components; the
  // loops below take those away.
  for (ActivityDay* day : copy->GetComponentsInChildren<ActivityDay>(true)) {
    day->SetDone();
    day->SetTargetScaleNow();
  }
  // Percentages shown: the cards stay as pictures, the slots take no drops.
  for (Activity* card : copy->GetComponentsInChildren<Activity>(true)) DestroyImmediate(card);
  for (ActivitySlot* slot : copy->GetComponentsInChildren<ActivitySlot>(true)) DestroyImmediate(slot);
  // After an earlier ShowPlayArea(false) the container carries a group with alpha 0, and the copy
  // would inherit it and stay invisible.
  if (auto* group = copy->GetComponent<engine::CanvasGroup>()) DestroyImmediate(group);
  // Leaves the staging object only now that the card and slot components are gone, since here the
  // copy can become active. It must also be out before staging is destroyed, or it would go with
  // it.
  copy->SetParent(container->parent(), false);
  DestroyImmediate(staging);
  ShowPlayArea(false);
  copy->transform().SetLocalScale({kResultScale, kResultScale, 0});
  return ResultPanelContent(copy);
}

void Activate::ShowPlayArea(bool show) {
  GridScroll* scroll = shelfScroll.get();
  for (engine::GameObject* part : {daysContainer.get(), scroll ? scroll->gameObject() : nullptr}) {
    if (!part) continue;
    auto* group = Utils::GetOrAddComponent<engine::CanvasGroup>(part);
    group->alpha = show ? 1.0f : 0.0f;
    group->blocksRaycasts = show;
    group->interactable = show;
  }
}

void Activate::Close() {
  LoggableComposition composition;
  for (const ActivityDay* day : days()) {
    LoggableComposition::Day entry;
    entry.name = day->gameObject()->name();
    entry.percent = day->GetPercent();
    // Counts days, not surplus: one at 125 adds the same single hit as one at 100.
    if (entry.percent >= 100) ++composition.hitCnt;
    for (const Activity* card : day->activities()) entry.activities.push_back(card->gameObject()->name());
    composition.days.push_back(std::move(entry));
  }
  AddLogEvent(evtComposition, engine::Json::Write(composition));
  Super::Close();
}

// The order matters: the shelf must be found and emptied before cards are added, and the cards
// must exist before the art set is applied and the rows are measured. Without a GridScroll it
// stops early, and neither the days nor Done are set up.
void Activate::Rebuild() {
  Super::Rebuild();
  Activity::BuildPrefabs();
  shelfScroll = GetComponentInChildren<GridScroll>(true);
  GridScroll* scroll = shelfScroll.get();
  if (!scroll) {
    engine::Debug::LogError("Activate " + name() + ": no GridScroll for the shelf");
    return;
  }
  scroll->InitComponents();
  shelf = scroll->container.get() ? scroll->container.get() : scroll->content.get();
  // Emptied so that a repeated rebuild does not pile new cards on the old ones. The loop ends on
  // childCount, so the children have to be destroyed at once, not at the end of the frame.
  if (engine::GameObject* s = shelf.get()) {
    while (s->childCount() > 0) DestroyImmediate(s->GetChild(s->childCount() - 1));
  }
  // The counts add up to 4 + 4 + 3 + 3 + 3 + 3 = 20 cards.
  for (const ShelfGroup& group : kShelfGroups) AddActivities(group.intensity, group.count, group.duration);

  daysContainer = gameObject()->Find(daysContainerName);
  if (engine::GameObject* container = daysContainer.get(); container && container->childCount() > 0) {
    engine::GameObject* dayTemplate = container->GetChild(0);
    // Taken out of the container first, or the clearing loop would destroy the template along with
    // the old days.
    dayTemplate->SetParent(gameObject(), false);
    while (container->childCount() > 0) DestroyImmediate(container->GetChild(container->childCount() - 1));
    for (int p : kDemoPercents) {
      engine::GameObject* copy = Instantiate(dayTemplate, container);
      auto* day = copy ? copy->GetComponent<ActivityDay>() : nullptr;
      if (!day) continue;
      // The copy is already a child, so the days are numbered from 1: childCount is 1 for the
      // first and 5 for the last.
      day->InitComponents(container->childCount());
      day->SetSelected(p == kDemoPercents[0]);
      day->SetTargetScaleNow();
      day->ShowResultText(p);
    }
    DestroyImmediate(dayTemplate);
  } else {
    engine::Debug::LogError("Activate " + name() + ": no " + std::string(daysContainerName) + " with a day template");
  }
  btnDone = Utils::GetChildComponentByName<engine::Button>(this, doneButtonName, true);
  SetGraphicAlternative(graphicAlternative);
  InitComponents();
}

void Activate::AddActivities(int intensity, int cnt, int duration) {
  std::vector<Activity::Type> candidates;
  for (const Activity::Type& type : Activity::types()) {
    if (type.intensity == intensity) candidates.push_back(type);
  }
  // Each drawn type leaves the candidates, so a group holds no type twice; with too few types the
  // group is simply smaller. Two groups of one intensity may share a type, and their cards then
  // differ by the minutes in the name.
  for (int i = 0; i < cnt && !candidates.empty(); ++i) {
    const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    const Activity::Type type = candidates[static_cast<std::size_t>(index)];
    candidates.erase(candidates.begin() + index);
    Activity* card = Activity::CreateInstance(type, duration);
    if (!card) continue;
    // Keeps the card's place on the shelf while the card is dragged or lies in a slot.
    engine::GameObject* placeholder =
        engine::UiFactory::CreateObject(card->gameObject()->name() + "PlaceHolder", shelf.get());
    card->homeTransform = placeholder;
    card->GoToTransform(placeholder, false);
  }
}

void Activate::InitComponents() {
  Super::InitComponents();
  UpdateLayout();
  // Measured again now that the shelf holds its cards.
  if (GridScroll* scroll = shelfScroll.get()) scroll->InitComponents();
}

void Activate::SetGraphicAlternative(GraphicAlternative alt) {
  Super::SetGraphicAlternative(alt);
  for (Activity* card : activities()) card->SetGraphicAlternative(alt);
}

void Activate::PreparePlayback() {
  Super::PreparePlayback();
  replayedCards_.clear();
  for (Activity* card : activities()) {
    if (engine::GameObject* home = card->homeTransform.get()) {
      card->gameObject()->SetParent(home, false);
      Utils::ResetTransform(card->transform());
    }
  }
  // The result of a finished play has hidden the days and the shelf; the replay needs them visible
  // again.
  ShowPlayArea(true);
  const std::vector<ActivityDay*> all = days();
  if (!all.empty()) SetCurDay(all.front(), true);
  HideResults();
  if (GridScroll* scroll = shelfScroll.get()) scroll->SetPosImmediatly(0);
}

void Activate::Update() {
  Super::Update();
  if (!LogPlayback::running) return;
  for (Activity* card : activities()) {
    const engine::GameObject* parent = card->gameObject()->parent();
    // Only cards directly in a slot's container are pinned; a dragged one hangs from the screen
    // and keeps its recorded movement.
    if (!parent || !parent->GetComponent<ActivitySlotContainer>()) continue;
    card->transform().SetLocalPosition({0, 0, 0});
    card->transform().SetLocalScale({1, 1, 1});
  }
}

void Activate::LateUpdate() {
  Super::LateUpdate();
  if (!LogPlayback::running) LogCardsMovedByLayout();
}

void Activate::LogCardsMovedByLayout() {
  bool daysAtRest = true;
  // Exact equality: the movement has to end on targetScale itself, and the shelf's on targetPos,
  // or the stop is never noticed.
  for (const ActivityDay* day : days()) daysAtRest = daysAtRest && day->transform().localScale().x == day->targetScale;
  const GridScroll* scroll = shelfScroll.get();
  const bool shelfAtRest = !scroll || scroll->curPos() == scroll->targetPos;
  // True only in the frame where movement ends: for moving, moving, at rest, at rest, it holds in
  // the third frame alone. Both flags start as at rest, so an undisturbed screen logs nothing.
  const bool daysStopped = daysAtRest && !daysAtRest_;
  const bool shelfStopped = shelfAtRest && !shelfAtRest_;
  daysAtRest_ = daysAtRest;
  shelfAtRest_ = shelfAtRest;
  if (!daysStopped && !shelfStopped) return;
  // The days' group places them at the next rebuild; the positions are wanted now.
  if (engine::GameObject* container = daysContainer.get(); daysStopped && container) {
    engine::LayoutRebuilder::ForceRebuild(container);
  }
  for (Activity* card : activities()) {
    const engine::GameObject* parent = card->gameObject()->parent();
    const bool inSlot = parent && parent->GetComponent<ActivitySlotContainer>();
    const bool onShelf = parent && parent == card->homeTransform.get();
    // Setting the card to its own position moves nothing; the call is made for the record. A card
    // being dragged is in neither place and is skipped.
    if ((daysStopped && inSlot) || (shelfStopped && onShelf)) card->SetWorldPos(card->transform().position());
  }
}

void Activate::PutHomeAt(Activity& card, engine::Vector3 pos) {
  engine::GameObject* home = card.homeTransform.get();
  engine::GameObject* s = shelf.get();
  // Only a card lying in its placeholder on this shelf is moved; otherwise the order stays as it
  // is.
  if (!home || !s || home->parent() != s || card.gameObject()->parent() != home) return;
  // The distances below need the placeholders' current places, not those from before the last
  // change of order.
  engine::LayoutRebuilder::ForceRebuild(s);
  engine::GameObject* nearest = nullptr;
  float best = 0;
  for (int i = 0; i < s->childCount(); ++i) {
    engine::GameObject* placeholder = s->GetChild(i);
    const engine::Vector3 at = placeholder->transform().position();
    const float d = engine::Vector2(at.x - pos.x, at.y - pos.y).Length();
    if (!nearest || d < best) {
      nearest = placeholder;
      best = d;
    }
  }
  if (!nearest || nearest == home) return;
  // Both indices are read before either move. With home at 2 and nearest at 5, home goes to 5 and
  // pushes nearest to 4; putting nearest at 2 then brings those between back to their places, so
  // just the two are swapped.
  const int from = home->GetSiblingIndex();
  const int to = nearest->GetSiblingIndex();
  home->SetSiblingIndex(to);
  nearest->SetSiblingIndex(from);
  engine::LayoutRebuilder::ForceRebuild(s);
}

Activity* Activate::CardForReplayedStart(const std::string& name) {
  for (const Activity::Type& type : Activity::types()) {
    // A card's name is its type's name followed by the minutes, so something must be left after
    // the prefix. For a type called "Abc", "Abc30" leaves "30".
    if (name.size() <= type.name.size() || name.compare(0, type.name.size(), type.name) != 0) continue;
    const std::string minutes = name.substr(type.name.size());
    // Letters in the rest mean that another, longer type name is meant. At most four digits keep
    // std::stoi from overflowing.
    if (minutes.find_first_not_of("0123456789") != std::string::npos || minutes.size() > 4) continue;
    const int duration = std::stoi(minutes);
    for (Activity* stand : activities()) {
      const std::string standName = stand->gameObject()->name();
      const bool named = std::find(replayedCards_.begin(), replayedCards_.end(), standName) != replayedCards_.end();
      engine::GameObject* home = stand->homeTransform.get();
      if (named || !home || stand->type.intensity != type.intensity ||
          standName != stand->type.name + std::to_string(duration)) {
        continue;
      }
      Activity* card = Activity::CreateInstance(type, duration);
      if (!card) return nullptr;
      engine::Debug::Log("Activate: the replayed log's " + name + " takes the place of " + standName +
                         " on this shelf");
      DestroyImmediate(stand->gameObject());
      // The placeholder is reused under the new card's name, so the shelf keeps its number of
      // places and their order.
      home->SetName(name + "PlaceHolder");
      card->homeTransform = home;
      card->GoToTransform(home, false);
      card->SetGraphicAlternative(graphicAlternative);
      return card;
    }
    return nullptr;
  }
  return nullptr;
}

// Unlike activities(), this passes over inactive cards.
Activity* Activate::FindActiveCard(std::string_view name) const {
  for (Activity* card : GetComponentsInChildren<Activity>()) {
    if (card->gameObject()->name() == name) return card;
  }
  return nullptr;
}

bool Activate::HandlePlaybackEvent(const LogEventBase& logEvent) {
  UpdateLayout();
  if (GridScroll* scroll = shelfScroll.get(); scroll && scroll->HandlePlaybackEvent(logEvent)) return true;
  if (const auto* screenEvent = dynamic_cast<const ScreenBase::LogEvent*>(&logEvent);
      screenEvent && screenEvent->eventName == evtSetCurDay) {
    for (ActivityDay* day : days()) {
      if (day->gameObject()->activeInHierarchy() && day->gameObject()->name() == screenEvent->data) {
        // Without animation, so the days have their final size at once when the following records
        // are applied.
        SetCurDay(day, false);
        break;
      }
    }
    // The record counts as handled even when no active day bears its name.
    return true;
  }
  if (const auto* dragEvent = dynamic_cast<const Draggable::LogEvent*>(&logEvent)) {
    Activity* card = FindActiveCard(dragEvent->src);
    if (dragEvent->eventName == LogEventBase::evtStart) {
      if (!card) card = CardForReplayedStart(dragEvent->src);
      // Cards found directly are noted too, so no later start replaces them. A card replaced
      // before its own start arrives is then recreated from another unnamed one of its group, if
      // one is left.
      if (card) replayedCards_.push_back(dragEvent->src);
    }
    if (card) {
      if (dragEvent->eventName == LogEventBase::evtStart) PutHomeAt(*card, dragEvent->pos);
      // Changes of parent are handled here instead of by the card, because the recorded name is
      // looked up within this screen.
      if (dragEvent->eventName != Draggable::LogEvent::evtSetParent) return card->HandlePlaybackEvent(logEvent);
      engine::GameObject* parent = nullptr;
      if (!dragEvent->data.empty()) {
        // The screen is compared by itself first, as it is not among its own descendants. Empty
        // data leaves the parent null.
        parent = gameObject()->name() == dragEvent->data ? gameObject() : gameObject()->FindDescendant(dragEvent->data);
      }
      card->gameObject()->SetParent(parent, true);
      return true;
    }
    engine::Debug::LogError("Hittar inte Activity för " + engine::Json::Write(*dragEvent));
  }
  return Super::HandlePlaybackEvent(logEvent);
}

}  // namespace plateful
