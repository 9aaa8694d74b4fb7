#pragma once
// The small panel that the top bar's settings button opens: music and sound switches (saved in
// the preferences), the read-aloud switch (saved in settings.json), information, home, upload (only when an upload is
// possible) and, once the test menu is unlocked and the mini-game menu is on top, the test menu. It lives in the scene
// for the whole run and is only switched on and off.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace plateful {

class ToggleButton;

class SettingsPanel : public engine::Component {
  PLATEFUL_COMPONENT(SettingsPanel, engine::Component)

  engine::Ref<engine::Button> btnInfo;
  engine::Ref<ToggleButton> btnSfx;
  engine::Ref<ToggleButton> btnMusic;
  engine::Ref<ToggleButton> btnVoice;
  engine::Ref<engine::Button> btnHome;
  engine::Ref<engine::Button> btnUpload;
  engine::Ref<engine::Button> btnTestManager;

  // The scene's panel, switched-off objects included; cached while it lives.
  static SettingsPanel* instance();
  static void Show(bool show);
  static bool isShown();

  void VisitRefs(engine::RefVisitor& v) {
    v(btnInfo);
    v(btnSfx);
    v(btnMusic);
    v(btnVoice);
    v(btnHome);
    v(btnUpload);
    v(btnTestManager);
  }

 protected:
  // Once, before the first frame the panel is shown: finds the buttons its template did not set
  // (by name), wires them, refreshes.
  void Start() override;
  // Each time the panel is shown: refreshes (nothing before Start has found the buttons).
  void OnEnable() override;

 private:
  void Refresh();
  void OnClick(engine::Button* button);

  bool started_ = false;
};

}  // namespace plateful
