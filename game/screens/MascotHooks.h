#pragma once
// The calls that the screens, the top bar and the heart make into the settings panel and the
// test menu's unlock sequence. HOOKS: those two classes are not in this build yet, so each call
// runs its override when one is installed (tests install recorders) and otherwise does what the
// class-level operation does when its instance is absent from the scene: nothing. Once
// SettingsPanel and TestManager are built, these calls go straight to them.

#include <functional>

namespace plateful {

class MascotHooks {
 public:
  // SettingsPanel.Show(show) and SettingsPanel.isShown.
  static void ShowSettingsPanel(bool show);
  static bool IsSettingsPanelShown();
  // TestManager.AddToUnlockSequence(c) and TestManager.ClearUnlockSequence().
  static void AddToUnlockSequence(char c);
  static void ClearUnlockSequence();

  // Replacements of the forwarding, for tests; empty functions restore it.
  struct Overrides {
    std::function<void(bool)> showSettingsPanel;
    std::function<bool()> isSettingsPanelShown;
    std::function<void(char)> addToUnlockSequence;
    std::function<void()> clearUnlockSequence;
  };
  static Overrides& overrides();
};

}  // namespace plateful
