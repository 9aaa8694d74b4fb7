/*
 * Resolves the switches on each call, so callers follow a change of scene.
 */
#include "game/core/RunSwitches.h"

#include "engine/core/Scene.h"

namespace plateful {

RunSwitches& RunSwitches::current() {
  if (engine::Scene* scene = engine::Scene::current()) return scene->Service<RunSwitches>();
  static RunSwitches withoutScene;
  return withoutScene;
}

}  // namespace plateful
