#include "game/screens/MascotHooks.h"

namespace plateful {

MascotHooks::Overrides& MascotHooks::overrides() {
  static Overrides o;
  return o;
}

void MascotHooks::ShowSettingsPanel(bool show) {
  if (overrides().showSettingsPanel) overrides().showSettingsPanel(show);
}

bool MascotHooks::IsSettingsPanelShown() {
  return overrides().isSettingsPanelShown ? overrides().isSettingsPanelShown() : false;
}

void MascotHooks::AddToUnlockSequence(char c) {
  if (overrides().addToUnlockSequence) overrides().addToUnlockSequence(c);
}

void MascotHooks::ClearUnlockSequence() {
  if (overrides().clearUnlockSequence) overrides().clearUnlockSequence();
}

}  // namespace plateful
