#pragma once
// The screen template store: its direct children are switched-off screen templates, each named
// like its screen class. Anything below it is a template, not a live screen (LogManager asks).

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace plateful {

class ScreenBase;

class ScreenPrefabManager : public engine::Component {
  PLATEFUL_COMPONENT(ScreenPrefabManager, engine::Component)

  // Cached; searched including switched-off objects, as the store is always off.
  static ScreenPrefabManager* instance();
  // The ScreenBase of each direct child, in child order.
  static std::vector<ScreenBase*> screens();
  // Clones the first template whose screen class is named `screenTypeName` to the scene's root,
  // with the template's exact name, switched on. nullptr, with an error, when there is none.
  static ScreenBase* CreateInstance(std::string_view screenTypeName);

 protected:
  // The store switches itself off at once, and again at its start, so no template runs live.
  void Awake() override;
  void Start() override;
};

}  // namespace plateful
