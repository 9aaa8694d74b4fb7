#include "game/core/BuildUtils.h"

#include "engine/core/Scene.h"
#include "game/core/SceneSingleton.h"

namespace plateful {

BuildUtils* BuildUtils::instance() {
  static engine::Ref<BuildUtils> cached;
  return FindCachedInScene(cached);
}

}  // namespace plateful
