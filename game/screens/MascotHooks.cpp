/*
 * Forwards settings panel and unlock sequence calls to their real targets, unless the matching
 * function in one shared Overrides object is set. Each function is tested separately, so replacing
 * one leaves the others forwarding.
 */
#include "game/screens/MascotHooks.h"

#include "game/screens/SettingsPanel.h"
#include "game/screens/TestManager.h"

namespace plateful {

// Created on first use and shared by the whole process, so a replacement stays until it is
// emptied.
MascotHooks::Overrides& MascotHooks::overrides() {
  static Overrides o;
  return o;
}

void MascotHooks::ShowSettingsPanel(bool show) {
  if (overrides().showSettingsPanel) {
    overrides().showSettingsPanel(show);
  } else {
    SettingsPanel::Show(show);
  }
}

bool MascotHooks::IsSettingsPanelShown() {
  return overrides().isSettingsPanelShown ? overrides().isSettingsPanelShown() : SettingsPanel::isShown();
}

void MascotHooks::AddToUnlockSequence(char c) {
  if (overrides().addToUnlockSequence) {
    overrides().addToUnlockSequence(c);
  } else {
    TestManager::AddToUnlockSequence(c);
  }
}

void MascotHooks::ClearUnlockSequence() {
  if (overrides().clearUnlockSequence) {
    overrides().clearUnlockSequence();
  } else {
    TestManager::ClearUnlockSequence();
  }
}

}  // namespace plateful
