/*
 * Gives access to the scene's single objects through one shared lookup. Each getter passes its own
 * Ref to Kept, which returns the live object or searches the scene again. The getters differ only
 * in whether that search includes switched-off objects.
 */
#include "game/core/GameServices.h"

#include "engine/core/Scene.h"
#include "game/core/BuildUtils.h"
#include "game/core/GameControl.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/TopCanvas.h"
#include "game/widgets/Arrow.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

// The service belongs to the scene, so a pointer from here must not be kept across a scene change.
GameServices* GameServices::current() {
  engine::Scene* scene = engine::Scene::current();
  return scene ? &scene->Service<GameServices>() : nullptr;
}

// `includeInactive` affects only the search; an object already kept is returned without looking at
// whether it is switched on.
template <class T>
T* GameServices::Kept(engine::Ref<T>& kept, bool includeInactive) {
  if (T* live = kept.get()) return live;
  T* found = scene_.FindObjectOfType<T>(includeInactive);
  // A failed search stores null, so the next call searches again. Asking repeatedly for an absent
  // object therefore costs a scene search each time.
  kept = found;
  return found;
}

// Switched off too: the scene builds the screen templates while the controller is still off,
// and their texts must come from its language table.
GameControl* GameServices::gameControl() { return Kept(gameControl_, true); }
BuildUtils* GameServices::buildUtils() { return Kept(buildUtils_, false); }
// The store is always switched off.
ScreenPrefabManager* GameServices::screenPrefabManager() { return Kept(screenPrefabManager_, true); }
ScreenStack* GameServices::screenStack() { return Kept(screenStack_, false); }
ScreenSizeManager* GameServices::screenSizeManager() { return Kept(screenSizeManager_, false); }
// From here down, switched-off objects are searched too, so a panel or widget that is hidden can
// be found before it is first shown.
TopCanvas* GameServices::topCanvas() { return Kept(topCanvas_, true); }
SettingsPanel* GameServices::settingsPanel() { return Kept(settingsPanel_, true); }
SpeechBubble* GameServices::speechBubble() { return Kept(speechBubble_, true); }
Heart* GameServices::heart() { return Kept(heart_, true); }
AudioControl* GameServices::audioControl() { return Kept(audioControl_, true); }
Arrow* GameServices::arrow() { return Kept(arrow_, true); }

}  // namespace plateful
