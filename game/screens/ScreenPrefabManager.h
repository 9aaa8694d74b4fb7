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
  // What a tap on a screen-select button opens: CreateInstance, unless the tapped component's
  // screen is no longer the top one, or a screen opened by an earlier tap has not reached the
  // stack yet. Two taps within one frame (a double tap, two fingers) thus open one screen: a
  // new screen goes onto the stack only at its start step, in the next frame. nullptr, with a
  // message, for a tap that is ignored.
  static ScreenBase* CreateInstanceForTap(std::string_view screenTypeName, const engine::Component& tapped);
  // A new screen of the same class as `screen` (a mini-game's restart).
  static ScreenBase* CreateInstance(const ScreenBase* screen);
  template <class T>
  static T* CreateInstance() {
    return dynamic_cast<T*>(CreateInstance(T::StaticType().name()));
  }
  // The template building step: every screen below the store (switched-off ones too) is switched
  // on, rebuilt and restored. Refused, with an error, away from the reference resolution.
  static void RebuildAll();
  static bool canRebuild();

 protected:
  // The store switches itself off at once, and again at its start, so no template runs live.
  void Awake() override;
  void Start() override;
};

}  // namespace plateful
