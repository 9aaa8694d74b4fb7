#pragma once
// The game's scene (which places the settings panel under the top bar and installs the reset
// confirmation), with the screens' calls for the settings panel and the tap sequence going to the
// real SettingsPanel and TestManager instead of the harness's recorder.

#include "engine/resources/Resources.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/TestManager.h"
#include "game/screens/TopCanvas.h"
#include "game/templates/SettingsPanelTemplate.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

class PanelsScene {
 public:
  explicit PanelsScene(GameHarnessOptions options = {}) : g(options) {
    MascotHooks::Overrides& o = MascotHooks::overrides();
    o.showSettingsPanel = SettingsPanel::Show;
    o.isSettingsPanelShown = SettingsPanel::isShown;
    o.addToUnlockSequence = TestManager::AddToUnlockSequence;
    o.clearUnlockSequence = TestManager::ClearUnlockSequence;
    // The game scene places the panel under the top bar itself.
    EXPECT_NE(SettingsPanel::instance(), nullptr);
    SettingsPanel::Show(false);
    g.h().Step();
  }

  void OpenMenu() {
    ASSERT_TRUE(g.h().Tap("ButtonStart"));
    g.h().Step();
    ASSERT_EQ(g.topName(), "MenuMiniGame");
  }
  // Taps on the heart and the settings button, as the sequence's letters say.
  void EnterTaps(std::string_view taps) {
    for (char c : taps) {
      if (c == 's') {
        EXPECT_TRUE(g.h().Tap("ButtonSettings"));
      } else {
        TestManager::AddToUnlockSequence(c);  // the heart's tap
      }
      g.h().Step();
    }
  }

  GameHarness g;
};

}  // namespace plateful::testing
