/*
 * Wires the bar's three buttons and lets other code switch them through static calls. Those calls
 * look the bar up through GameServices and do nothing when there is none. Whether the journal is
 * open is not stored here: the scene is searched for it on each request.
 */
#include "game/screens/TopCanvas.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GameServices.h"
#include "game/core/Utils.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/screens/MascotHooks.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenPrefabManager.h"

namespace plateful {

namespace {

// Matches by type name and skips prefabish objects, so that a journal template is not taken for
// the open journal.
ScreenBase* FindJournal() {
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return nullptr;
  for (ScreenBase* screen : scene->FindObjectsOfType<ScreenBase>()) {
    if (screen->IsA(TopCanvas::kJournalType) && !screen->isPrefabish()) return screen;
  }
  return nullptr;
}

}  // namespace

TopCanvas* TopCanvas::instance() {
  GameServices* services = GameServices::current();
  return services ? services->topCanvas() : nullptr;
}

void TopCanvas::ShowJournalCloseButton(bool show) {
  TopCanvas* top = instance();
  if (!top) return;
  if (engine::Button* b = top->btnJournalClose.get()) b->gameObject()->SetActive(show);
  if (engine::Button* b = top->btnJournal.get()) b->gameObject()->SetActive(!show);
}

void TopCanvas::ShowSettingsButton(bool show) {
  TopCanvas* top = instance();
  if (!top) return;
  if (engine::Button* b = top->btnSettings.get()) b->gameObject()->SetActive(show);
}

void TopCanvas::SetGraphicAlternative(GraphicAlternative alt) { AlterableScreenImage::SetAlternative(instance(), alt); }

// Asking for the state already in place does nothing: while a journal is found, showing creates no
// second one.
void TopCanvas::ShowJournal(bool show) {
  ScreenBase* journal = FindJournal();
  if (show && !journal) {
    ScreenPrefabManager::CreateInstance(kJournalType);
  } else if (!show && journal) {
    journal->Close();
  }
}

void TopCanvas::OnSettingsClicked() {
  MascotHooks::ShowSettingsPanel(!MascotHooks::IsSettingsPanelShown());
  // The tap counts whether it opened or closed the panel.
  MascotHooks::AddToUnlockSequence('s');
}

void TopCanvas::Start() {
  Super::Start();
  Utils::SetButtonClickAction(btnJournal.get(), [this] { ShowJournal(true); });
  Utils::SetButtonClickAction(btnJournalClose.get(), [this] { ShowJournal(false); });
  // Begins in the closed state: journal button on, close button off.
  ShowJournalCloseButton(false);
  Utils::SetButtonClickAction(btnSettings.get(), [this] { OnSettingsClicked(); });
  MascotHooks::ShowSettingsPanel(false);
}

}  // namespace plateful
