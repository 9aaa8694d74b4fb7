/*
 * Runs the meal-planning game from building its screen to logging its end. On the first frame the
 * shelf is filled from the food item container; after that, drops arrive in OnItemDropped, which
 * puts the food on the current plate or fades it out, then refreshes the tables and the Done
 * button. What lies on the plates is the shared state: verdicts, accuracy and the logged
 * composition are worked out anew from it, so mealsContainer must be set before plates are asked
 * for. A replay takes another path: PreparePlayback gathers the items and HandlePlaybackEvent
 * applies the records.
 */
#include "game/minigames/masterchef/MasterChef.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/food/FoodItemProvider.h"
#include "game/localization/Language.h"
#include "game/log/LogPlayback.h"
#include "game/minigames/masterchef/MCPlate.h"
#include "game/minigames/masterchef/MCResultLayout.h"
#include "game/minigames/masterchef/MCResultText.h"
#include "game/minigames/masterchef/MCShelf.h"
#include "game/screens/TestManager.h"
#include "game/widgets/FxFadeout.h"

namespace plateful {

namespace {

// "name (Type)" of a component's object, "null" for none.
std::string TextForm(const engine::Component* c) {
  // OnItemDropped passes its drop zone on unchecked, and that may be null.
  return c ? c->gameObject()->name() + " (" + std::string(c->TypeName()) + ")" : std::string("null");
}

// One result set's line-per-group table of the cheat view.
std::string InfoText(std::string_view caption, const MCResultSet& set) {
  std::string text(caption);
  for (const MCResultItem& item : set.resultItems) {
    // A group with cnt 2 and percent 40 gives a line ending in ": 2(40%) "; the verdict follows
    // only where the group has one.
    text += "\n" + std::string(FoodGroupMemberName(item.foodGroup)) + ": " + std::to_string(item.cnt) + "(" +
            std::to_string(item.percent) + "%) ";
    if (item.hasVerdict()) text += VerdictMemberName(item.GetVerdict());
  }
  return text;
}

}  // namespace

// The quoted names are the keys of the JSON that Close logs, so renaming one changes the record's
// format.
void MasterChef::LoggableComposition::Plate::Describe(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("contents", contents);
  v.Field("result", result);
}

void MasterChef::LoggableComposition::Describe(engine::FieldVisitor& v) {
  v.Field("plates", plates);
  v.Field("totalResult", totalResult);
}

const std::vector<FoodGroup>& MasterChef::foodGroups() {
  static const std::vector<FoodGroup> groups{FoodGroup::VitaminsFibres, FoodGroup::Carbs, FoodGroup::Protein,
                                             FoodGroup::LowNutritionFoods};
  return groups;
}

// Searches anew on each call, inactive plates included, so the result follows the hierarchy as it
// is now. Without a meals container the list is empty, and callers treat that as a screen with no
// plates.
std::vector<MCPlate*> MasterChef::plates() const {
  const engine::GameObject* meals = mealsContainer.get();
  return meals ? meals->GetComponentsInChildren<MCPlate>(true) : std::vector<MCPlate*>{};
}

MCShelf* MasterChef::shelf() const { return GetComponentInChildren<MCShelf>(true); }

std::vector<FoodItem*> MasterChef::mealItems() const {
  const engine::GameObject* meals = mealsContainer.get();
  return meals ? meals->GetComponentsInChildren<FoodItem>(true) : std::vector<FoodItem*>{};
}

bool MasterChef::AllPlatesHaveFood() const {
  const std::vector<MCPlate*> all = plates();
  // std::all_of is true for an empty range, so without the first test a screen with no plates
  // would count as complete and enable Done.
  return !all.empty() && std::all_of(all.begin(), all.end(), [](MCPlate* p) { return !p->foodItems().empty(); });
}

MCResultSet MasterChef::DaySet() const { return MCResultSet(mealItems(), true); }

bool MasterChef::HandlesFoodItemData(const FoodItemData& fid) const {
  const std::vector<FoodGroup>& groups = foodGroups();
  return fid.IsInMiniGame(*this) && std::find(groups.begin(), groups.end(), fid.foodGroup) != groups.end();
}

FoodItem* MasterChef::GetFoodItem(std::string_view name) const {
  if (name.empty()) return nullptr;
  // Inactive items are passed over, and when several items share the name the first one found
  // wins. Replayed drag records reach their items through this lookup, so object names tie the log
  // to the screen.
  for (FoodItem* item : GetComponentsInChildren<FoodItem>(false)) {
    if (item->gameObject()->name() == name) return item;
  }
  return nullptr;
}

void MasterChef::Start() {
  Super::Start();
  // The listener keeps a Ref and looks the screen up at each click, so a click after the screen is
  // destroyed does nothing.
  const engine::Ref<MasterChef> self(this);
  if (engine::Button* done = btnDone.get()) {
    done->onClick.AddListener([self] {
      if (MasterChef* game = self.get()) game->OnBtnDone();
    });
  } else {
    engine::Debug::LogError("MasterChef " + name() + " has no " + std::string(btnDoneName));
  }
  for (MCPlate* plate : plates()) {
    if (MCResultText* text = plate->resultText()) text->Hide();
  }
  const std::vector<MCPlate*> all = plates();
  SetCurPlate(all.empty() ? nullptr : all.front(), true);
  // Done stays disabled until UpdateDoneButton runs, which happens after a drop, even with
  // TestManager::shortGames set.
  if (engine::Button* done = btnDone.get()) done->SetInteractable(false);
  const bool cheat = TestManager::masterChefCheatTables;
  for (engine::Text* table : {infoCur.get(), infoTotal.get()}) {
    if (table) table->gameObject()->SetActive(cheat);
  }
}

void MasterChef::Update() {
  Super::Update();
  if (!firstUpdate) return;
  firstUpdate = false;
  // The shelf is filled in random order, which would disagree with the placements in a log; during
  // a replay the records put the items in place instead.
  if (!LogPlayback::running) PopulateShelf();
}

void MasterChef::PopulateShelf() {
  MCShelf* s = shelf();
  FoodItemContainer* container = foodItemContainer.get();
  if (!s || !container) {
    engine::Debug::LogError("MasterChef " + name() + " has no shelf or no food item container: nothing to offer");
    return;
  }
  // Foods left on the shelf go back to the container first, with position and scale reset, so that
  // the provider is created with them in the container again.
  for (FoodItem* item : s->GetComponentsInChildren<FoodItem>(true)) {
    item->SetParent(container->gameObject());
    item->SetLocalPosition({0, 0, 0});
    item->SetLocalScale(engine::Vector3::One());
  }
  FoodItemProvider provider(*this);
  while (!provider.done()) {
    FoodItem* item = provider.GetNext();
    // GetNext may give no item before the provider is done; that turn is skipped and the loop goes
    // on.
    if (item) item->SetParent(s->gameObject());
  }
  // This comes last because ArrangeItems places just the items that are below the shelf at the
  // time of the call.
  s->ArrangeItems(true);
}

void MasterChef::SetCurPlate(MCPlate* plate, bool animate) {
  // With a null plate no comparison matches, so every plate is deselected.
  for (MCPlate* p : plates()) {
    p->SetSelected(p == plate);
    if (!animate) p->SetTargetScaleNow();
  }
  // Prefabs are left out of the log. The record carries the plate's object name, which
  // HandlePlaybackEvent compares with the plates' names, or an empty string for no plate.
  if (!isPrefabish()) AddLogEvent(evtSetCurPlate, plate ? plate->gameObject()->name() : std::string());
  curPlate = plate;
  // This must follow the assignment, since the current-meal table reads curPlate.
  UpdateInfo();
}

void MasterChef::UpdateLayout() {
  engine::GameObject* meals = mealsContainer.get();
  auto* layout = meals ? meals->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  if (!layout) return;
  // Switching the group off and on again is what triggers the new layout; there is no direct call
  // for it here.
  layout->SetEnabled(false);
  layout->SetEnabled(true);
}

void MasterChef::UpdateInfo() {
  if (engine::Text* total = infoTotal.get()) total->SetText(InfoText("ALL MEALS", DaySet()));
  if (engine::Text* cur = infoCur.get()) {
    const MCPlate* plate = curPlate.get();
    // With no plate selected an empty item list is evaluated, so the table is still rewritten and
    // keeps no old figures.
    cur->SetText(InfoText("CURRENT MEAL", MCResultSet(plate ? plate->foodItems() : std::vector<FoodItem*>{}, false)));
  }
}

void MasterChef::UpdateDoneButton() {
  // In short games Done is enabled whatever the plates hold; otherwise it is disabled again when a
  // plate loses its last food.
  if (engine::Button* done = btnDone.get()) done->SetInteractable(TestManager::shortGames || AllPlatesHaveFood());
}

bool MasterChef::OnItemDropped(Draggable& item, DropZone* dropZone) {
  engine::Debug::Log("DROP:" + TextForm(&item) + "->" + TextForm(dropZone));
  MCPlate* plate = curPlate.get();
  // Only the selected plate accepts food: a drop on another plate is handled like a drop beside
  // all of them.
  const bool onCurPlate = dropZone && plate && dropZone == plate;
  if (onCurPlate) {
    plate->DropItem(item);
    // The food must stay draggable after it has landed, so that it can be taken off the plate
    // again.
    item.EnableDragStart(true);
  } else {
    // Moving the item straight below the screen takes it out of the meals container, so DaySet no
    // longer counts it in the updates below while it is still fading.
    item.gameObject()->SetParent(gameObject(), true);
    const engine::Ref<MasterChef> self(this);
    const engine::Ref<Draggable> dragged(&item);
    FxFadeout::Begin(item.gameObject(), [self, dragged] {
      // Destroyed where it is, below the screen, so that its "destroy" reaches the screen's log
      // (detached first, it would find no log, and a replay would leave it on its plate).
      if (Draggable* d = dragged.get()) Destroy(d->gameObject());
      // The screen may be gone by the time the fade ends, and another plate may have been selected
      // since the drop, so both are looked up here instead of being captured.
      MasterChef* game = self.get();
      if (!game) return;
      if (MCPlate* cur = game->curPlate.get()) cur->RefreshResultText();
      game->UpdateInfo();
    });
  }
  if (MCPlate* cur = curPlate.get()) cur->RefreshResultText();
  UpdateInfo();
  UpdateDoneButton();
  return onCurPlate;
}

float MasterChef::ComputeAccuracy() const {
  // The day counts as one more set beside the plates, so a food affects two sets: its meal's and
  // the day's.
  std::vector<MCResultSet> sets{DaySet()};
  for (MCPlate* plate : plates()) sets.emplace_back(plate->foodItems(), false);
  int count = 0, ok = 0;
  for (const MCResultSet& set : sets) {
    for (const MCResultItem& item : set.resultItems) {
      // Groups without a verdict count neither as kept nor as broken. With 24 verdicts of which 18
      // are ok the result is 18 / 24 = 0.75; with no verdict at all it is 0, which avoids a
      // division by zero.
      if (!item.hasVerdict()) continue;
      ++count;
      ok += item.verdictOk();
    }
  }
  return count > 0 ? static_cast<float>(ok) / static_cast<float>(count) : 0.0f;
}

void MasterChef::OnBtnDone() {
  // Done is hidden before OnDone so that the play cannot be ended twice through the button.
  if (engine::Button* done = btnDone.get()) done->gameObject()->SetActive(false);
  OnDone(ComputeAccuracy());
}

ResultPanelContent MasterChef::GetResultPanelContent(const Result&) {
  engine::GameObject* meals = mealsContainer.get();
  engine::GameObject* total = totalContainer.get();
  if (!meals || !total) {
    engine::Debug::LogError("MasterChef " + name() + ": no meals or total container to show in the result");
    return GameControl::language().finalResultAccuracyFmt;
  }
  // The copies are made switched off, so that their food items never start: as pictures in the
  // panel they must neither log nor answer records of the live items of the same names.
  engine::GameObject* staging = engine::GameObject::Create("ResultCopies", gameObject());
  staging->SetActive(false);
  engine::GameObject* mealsCopy = Instantiate(meals, staging);
  engine::GameObject* totalCopy = Instantiate(total, staging);
  // Verdict words in verdict colours under every meal's name, the group names once in front.
  if (MCResultText* text = totalCopy->GetComponentInChildren<MCResultText>(true)) {
    text->Show(MCResultSet(mealsCopy->GetComponentsInChildren<FoodItem>(true), true),
               MCResultText::ValueFmt::VerdictText, true);
  }
  for (MCPlate* plate : mealsCopy->GetComponentsInChildren<MCPlate>(true)) {
    const MCResultSet set(plate->foodItems(), false);
    plate->SetSelected(false);
    MCResultText* text = plate->resultText();
    if (text) text->Show(set, MCResultText::ValueFmt::VerdictText, true);
    if (text) {
      if (engine::GameObject* border = text->gameObject()->FindDescendant(borderPanelName, true)) {
        border->SetActive(false);
      }
    }
    // Unselected plates are shown shrunk during play; in the table every meal gets full size, set
    // at once because the layout below needs the final scale.
    plate->targetScale = 1;
    plate->SetTargetScaleNow();
    if (engine::Text* caption = plate->caption()) caption->SetEnabled(true);
    plate->SetEnabled(false);
  }
  // Only the FoodItem components go; their objects stay in the copy as plain pictures.
  // DestroyImmediate makes sure that none is left to start when the copies leave the inactive
  // staging object.
  for (FoodItem* item : mealsCopy->GetComponentsInChildren<FoodItem>(true)) DestroyImmediate(item);
  MCResultLayout::LayOut(*mealsCopy, *totalCopy);
  engine::GameObject* parent = meals->parent();
  // Both copies must leave the staging object before it is destroyed, or they would be destroyed
  // with it.
  mealsCopy->SetParent(parent, false);
  totalCopy->SetParent(parent, false);
  totalCopy->SetActive(true);
  DestroyImmediate(staging);
  // At full size now: the result panel measures the copies before it places them.
  engine::LayoutRebuilder::ForceRebuild(mealsCopy);
  return ResultPanelContent(std::vector<engine::GameObject*>{mealsCopy, totalCopy});
}

MasterChef::LoggableComposition MasterChef::BuildComposition() const {
  LoggableComposition composition;
  composition.totalResult = DaySet();
  // AssignLoggableVars is called on each set after it is built and before the composition is
  // written as JSON.
  composition.totalResult.AssignLoggableVars();
  for (MCPlate* plate : plates()) {
    LoggableComposition::Plate entry;
    entry.name = plate->gameObject()->name();
    const std::vector<FoodItem*> items = plate->foodItems();
    entry.result = MCResultSet(items, false);
    entry.result.AssignLoggableVars();
    for (const FoodItem* item : items) entry.contents.push_back(item->gameObject()->name());
    composition.plates.push_back(std::move(entry));
  }
  return composition;
}

void MasterChef::Close() {
  LoggableComposition composition = BuildComposition();
  // Written before the base class closes, so the composition comes ahead of the records of the
  // close itself.
  AddLogEvent(evtComposition, engine::Json::Write(composition));
  Super::Close();
}

void MasterChef::InitComponents() {
  Super::InitComponents();
  // Must be set before SetCurPlate below, which finds the plates through this container.
  mealsContainer = gameObject()->Find(mealsContainerName);
  totalContainer = gameObject()->FindDescendant(totalContainerName, true);
  if (engine::GameObject* total = totalContainer.get()) {
    if (auto* caption = total->GetChildComponentByName<engine::Text>(captionName, true)) {
      caption->SetText(GameControl::language().masterChefAllMealsOfDay);
    }
  }
  btnDone = Utils::GetChildComponentByName<engine::Button>(this, btnDoneName, true);
  const std::vector<MCPlate*> all = GetComponentsInChildren<MCPlate>(true);
  SetCurPlate(all.empty() ? nullptr : all.front(), true);
  // The selection above only set the target scales; here the plates jump to them, so that
  // UpdateLayout works with the final sizes.
  for (MCPlate* plate : plates()) plate->SetTargetScaleNow();
  UpdateLayout();
}

void MasterChef::OnRebuilt() {
  Super::OnRebuilt();
  if (const FoodItemContainer* container = foodItemContainer.get()) {
    for (FoodItem* item : container->GetComponentsInChildren<FoodItem>(true)) item->singleInstance = false;
  }
  // InitComponents sets this too but runs at the end, and plates() needs it now.
  mealsContainer = gameObject()->Find(mealsContainerName);
  const std::vector<MCPlate*> all = plates();
  if (all.size() != kPlateCount) {
    // A wrong count is reported but does not stop the build: the plates that exist are still set
    // up.
    engine::Debug::LogError("MasterChef " + name() + " has " + std::to_string(all.size()) + " plates, not " +
                            std::to_string(kPlateCount));
  }
  const std::vector<std::string>& captions = GameControl::language().masterChefPlateCaptions;
  for (std::size_t i = 0; i < all.size(); ++i) {
    MCPlate* plate = all[i];
    // The first plate becomes "Plate1". These names appear in the setCurPlate and composition
    // records, so changing them breaks the match with logs already written.
    plate->gameObject()->SetName(std::string(platePrefix) + std::to_string(i + 1));
    const float scale = i == 0 ? 1.0f : MCPlate::kUnselectedScale;
    plate->transform().SetLocalScale({scale, scale, 1});
    // A plate beyond the translated captions gets an empty text instead of reading past the end of
    // the list.
    const std::string meal = i < captions.size() ? captions[i] : std::string();
    if (auto* caption = Utils::GetChildComponentByName<engine::Text>(plate, captionName, true)) caption->SetText(meal);
    if (engine::Text* label = plate->mealLabel.get()) label->SetText(meal);
    for (FoodItem* item : plate->foodItems()) DestroyImmediate(item->gameObject());
  }
  if (MCShelf* s = shelf()) Utils::RemoveAllChildren(s);
  ArrangeItemsForEditorOverview();
  // Runs last so that it selects and lays out plates that are already named and emptied.
  InitComponents();
}

bool MasterChef::HandlePlaybackEvent(const LogEventBase& logEvent) {
  UpdateLayout();
  if (const auto* screenEvent = dynamic_cast<const ScreenBase::LogEvent*>(&logEvent)) {
    if (screenEvent->eventName == evtSetCurPlate) {
      for (MCPlate* plate : plates()) {
        // When no active plate has the recorded name the selection stays as it is, and the record
        // still counts as handled.
        if (plate->gameObject()->activeInHierarchy() && plate->gameObject()->name() == screenEvent->data) {
          SetCurPlate(plate, false);
          break;
        }
      }
      return true;
    }
  } else if (const auto* dragEvent = dynamic_cast<const Draggable::LogEvent*>(&logEvent)) {
    if (FoodItem* item = GetFoodItem(dragEvent->src)) {
      // Only setParent is handled by the screen, since the new parent has to be found by name
      // below it; other drag records go to the item itself.
      if (dragEvent->eventName != Draggable::LogEvent::evtSetParent) return item->HandlePlaybackEvent(logEvent);
      if (engine::GameObject* target = gameObject()->FindDescendant(dragEvent->data, false)) {
        item->gameObject()->SetParent(target, true);
        // The recorded position is applied after the change of parent, so it is the one that
        // remains.
        item->transform().SetPosition(dragEvent->pos);
      } else {
        engine::Debug::Log("noparent:" + engine::Json::Write(*dragEvent));
      }
      return true;
    }
    // An unknown item is logged and the record then falls through to the base class.
    engine::Debug::LogError("Hittar inte FoodItem för " + engine::Json::Write(*dragEvent));
  }
  return Super::HandlePlaybackEvent(logEvent);
}

void MasterChef::PreparePlayback() {
  FoodItemContainer* container = foodItemContainer.get();
  if (container) {
    engine::GameObject* items = container->gameObject();
    for (FoodItem* item : GetComponentsInChildren<FoodItem>(false)) {
      if (item->gameObject()->IsChildOf(items)) continue;
      if (!playbackPrepared) {
        // The first time the items outside the container are the ones to keep for every replay.
        item->gameObject()->SetParent(items, true);
      } else {
        // Later, they are what the previous replay moved: fresh copies take their place.
        item->gameObject()->SetParent(nullptr, true);
        Destroy(item->gameObject());
      }
    }
  }
  Super::PreparePlayback();
  if (container) {
    // Items moved in from a plate or the shelf bring their old transforms along, so all of them
    // are reset to the same start.
    for (FoodItem* item : container->GetComponentsInChildren<FoodItem>(true)) {
      Utils::ResetTransform(item->transform());
    }
  }
  const std::vector<MCPlate*> all = plates();
  SetCurPlate(all.empty() ? nullptr : all.front(), true);
}

}  // namespace plateful
