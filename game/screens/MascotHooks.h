#pragma once
// The calls that the screens, the top bar and the heart make into the settings panel and the
// test menu's unlock sequence. Each goes to SettingsPanel or TestManager, unless a test has
// installed a recorder in its place.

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
