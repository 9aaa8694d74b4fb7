#include "game/screens/MascotHooks.h"

namespace plateful {

// The widgets these hooks forward to are not part of this build yet: until they are, each hook
// runs only its override (if any) and otherwise does nothing, which is what the widgets' own
// operations do when their instance is absent from the scene.

MascotHooks::Overrides& MascotHooks::overrides() {
  static Overrides o;
  return o;
}

void MascotHooks::SetSpeechBubbleText(const std::string& text, float duration) {
  if (overrides().setSpeechBubbleText) overrides().setSpeechBubbleText(text, duration);
}

void MascotHooks::HideSpeechBubble() {
  if (overrides().hideSpeechBubble) overrides().hideSpeechBubble();
}

void MascotHooks::HideArrow() {
  if (overrides().hideArrow) overrides().hideArrow();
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
