#pragma once
// The scene's singletons, found once and kept: each lookup gives the kept object while it lives,
// else searches the scene for the first one (in scene order) and keeps that. A destroyed object
// reads null through its Ref, so it counts as absent and is searched for again; while there is
// none nothing is kept, so one made later is found. Each class's instance() forwards here.
//
// One per scene (a Scene service), so a new scene finds its own. The values that live for one
// run and are never saved (the test menu's switches, the log player's phase) are the scene's
// RunSwitches; the game state lives for the whole program (GameState::instance()).

#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace plateful {

class Arrow;
class AudioControl;
class BuildUtils;
class GameControl;
class Heart;
class ScreenPrefabManager;
class ScreenSizeManager;
class ScreenStack;
class SettingsPanel;
class SpeechBubble;
class TopCanvas;

class GameServices {
 public:
  explicit GameServices(engine::Scene& scene) : scene_(scene) {}
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // The current scene's; nullptr when there is no scene.
  static GameServices* current();

  // Switched-off objects are searched too, except for the build information, the size manager
  // and the screen stack (searched among switched-on objects only; once found, kept all the same).
  GameControl* gameControl();
  BuildUtils* buildUtils();
  ScreenPrefabManager* screenPrefabManager();
  ScreenStack* screenStack();
  ScreenSizeManager* screenSizeManager();
  TopCanvas* topCanvas();
  SettingsPanel* settingsPanel();
  SpeechBubble* speechBubble();
  Heart* heart();
  AudioControl* audioControl();
  Arrow* arrow();

 private:
  template <class T>
  T* Kept(engine::Ref<T>& kept, bool includeInactive);

  engine::Scene& scene_;
  engine::Ref<GameControl> gameControl_;
  engine::Ref<BuildUtils> buildUtils_;
  engine::Ref<ScreenPrefabManager> screenPrefabManager_;
  engine::Ref<ScreenStack> screenStack_;
  engine::Ref<ScreenSizeManager> screenSizeManager_;
  engine::Ref<TopCanvas> topCanvas_;
  engine::Ref<SettingsPanel> settingsPanel_;
  engine::Ref<SpeechBubble> speechBubble_;
  engine::Ref<Heart> heart_;
  engine::Ref<AudioControl> audioControl_;
  engine::Ref<Arrow> arrow_;
};

}  // namespace plateful
