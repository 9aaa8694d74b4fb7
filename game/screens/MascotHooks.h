#pragma once
// The calls the screens make into scene widgets that live elsewhere: the speech bubble, the
// pointer arrow, the settings panel and the test menu's unlock sequence. Each hook forwards to
// the widget's class-level operation when that widget is in the scene and does nothing when it
// is not; tests can install a recorder in place of the forwarding.

#include <functional>
#include <string>
#include <string_view>

namespace plateful {

class MascotHooks {
 public:
  // SpeechBubble.SetText(text, duration): a negative duration keeps the text until replaced.
  static void SetSpeechBubbleText(const std::string& text, float duration);
  // SpeechBubble.Hide().
  static void HideSpeechBubble();
  // Arrow.Hide().
  static void HideArrow();
  // SettingsPanel.Show(show) and SettingsPanel.isShown.
  static void ShowSettingsPanel(bool show);
  static bool IsSettingsPanelShown();
  // TestManager.AddToUnlockSequence(c) and TestManager.ClearUnlockSequence().
  static void AddToUnlockSequence(char c);
  static void ClearUnlockSequence();

  // Replacements of the forwarding, for tests; empty functions restore it.
  struct Overrides {
    std::function<void(const std::string&, float)> setSpeechBubbleText;
    std::function<void()> hideSpeechBubble;
    std::function<void()> hideArrow;
    std::function<void(bool)> showSettingsPanel;
    std::function<bool()> isSettingsPanelShown;
    std::function<void(char)> addToUnlockSequence;
    std::function<void()> clearUnlockSequence;
  };
  static Overrides& overrides();
};

}  // namespace plateful
