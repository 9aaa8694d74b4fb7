/*
 * Shows switches whose values live in Preferences and Settings, next to shortcuts to other parts
 * of the game. Refresh copies the stored values onto the buttons; OnClick changes the stored value
 * first and then refreshes, so the buttons hold no truth of their own. Start has to find the
 * buttons before Refresh can do anything, which `started_` records for OnEnable. The buttons share
 * one click handler that tells them apart by pointer.
 */
#include "game/screens/SettingsPanel.h"

#include "engine/ui/Button.h"
#include "game/core/GameControl.h"
#include "game/core/GameServices.h"
#include "game/core/Settings.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/screens/ScrollConfirmDialog.h"
#include "game/screens/TestManager.h"
#include "game/screens/ToggleButton.h"
#include "game/state/Preferences.h"
#include "game/upload/DataUploader.h"
#include "game/widgets/AudioControl.h"

namespace plateful {

SettingsPanel* SettingsPanel::instance() {
  GameServices* services = GameServices::current();
  return services ? services->settingsPanel() : nullptr;
}

void SettingsPanel::Show(bool show) {
  if (SettingsPanel* panel = instance()) panel->gameObject()->SetActive(show);
}

bool SettingsPanel::isShown() {
  SettingsPanel* panel = instance();
  return panel && panel->gameObject()->activeSelf();
}

void SettingsPanel::Start() {
  Super::Start();
  // The buttons its template did not set, by name.
  if (!btnInfo) btnInfo = Utils::GetChildComponentByName<engine::Button>(this, "ButtonInfo", true);
  if (!btnSfx) btnSfx = Utils::GetChildComponentByName<ToggleButton>(this, "ButtonSfx", true);
  if (!btnMusic) btnMusic = Utils::GetChildComponentByName<ToggleButton>(this, "ButtonMusic", true);
  if (!btnVoice) btnVoice = Utils::GetChildComponentByName<ToggleButton>(this, "ButtonVoice", true);
  if (!btnHome) btnHome = Utils::GetChildComponentByName<engine::Button>(this, "ButtonHome", true);
  if (!btnUpload) btnUpload = Utils::GetChildComponentByName<engine::Button>(this, "ButtonUpload", true);
  if (!btnTestManager) btnTestManager = Utils::GetChildComponentByName<engine::Button>(this, "ButtonTestManager", true);
  // Switched-off buttons too: the upload and test menu buttons start hidden and are shown later.
  for (engine::Button* b : gameObject()->GetComponentsInChildren<engine::Button>(true)) {
    // The listener keeps a Ref, so a click for a button that has since been destroyed finds
    // nullptr and is dropped.
    engine::Ref<engine::Button> ref(b);
    Utils::SetButtonClickAction(b, [this, ref] {
      if (engine::Button* clicked = ref.get()) OnClick(clicked);
    });
  }
  started_ = true;
  // An OnEnable that ran before this point skipped its refresh, so the first one is made here.
  Refresh();
}

void SettingsPanel::OnEnable() {
  Super::OnEnable();
  if (started_) Refresh();
}

void SettingsPanel::Refresh() {
  // Asked anew at each refresh, so this button and the test menu button follow their conditions at
  // the next refresh, not at the moment the conditions change.
  if (engine::Button* b = btnUpload.get()) b->gameObject()->SetActive(DataUploader::canUpload());
  if (engine::Button* b = btnTestManager.get()) b->gameObject()->SetActive(TestManager::showable());
  if (ToggleButton* b = btnMusic.get()) b->SetState(Preferences::instance().music);
  if (ToggleButton* b = btnSfx.get()) b->SetState(Preferences::instance().sfx);
  if (ToggleButton* b = btnVoice.get()) b->SetState(Settings::Get().voice);
}

// `button` must not be null: the Ref of a button that was not found also gives nullptr, and the
// two would compare equal. The listener set in Start checks this before it calls.
void SettingsPanel::OnClick(engine::Button* button) {
  if (button == btnMusic.get() || button == btnSfx.get()) {
    // A reference to the stored flag, not a copy, so the flip below changes the very value that
    // Save is called for. With music on, a tap on btnMusic makes it false, and Refresh then shows
    // the button as off.
    bool& flag = button == btnMusic.get() ? Preferences::instance().music : Preferences::instance().sfx;
    flag = !flag;
    Preferences::Save();
    AudioControl::OnPrefsUpdate();
    Refresh();
  } else if (button == btnVoice.get()) {
    // This switch belongs to Settings, not Preferences; Refresh reads it back, so the button shows
    // the value that Settings then holds.
    Settings::SaveVoice(!Settings::Get().voice);
    AudioControl::OnPrefsUpdate();
    Refresh();
  } else if (button == btnHome.get()) {
    GameControl::GoHome();
  } else if (button == btnInfo.get()) {
    ScrollConfirmDialog::Show(GameControl::language().GetInfoScreenText(), nullptr);
  } else if (button == btnUpload.get()) {
    DataUploader::UploadData();
  } else if (button == btnTestManager.get()) {
    TestManager::Show();
  }
}

}  // namespace plateful
