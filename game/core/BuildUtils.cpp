/*
 * Finds the scene's build information through GameServices; without a current scene it gives
 * nullptr.
 */
#include "game/core/BuildUtils.h"

#include "game/core/GameServices.h"

namespace plateful {

BuildUtils* BuildUtils::instance() {
  GameServices* services = GameServices::current();
  return services ? services->buildUtils() : nullptr;
}

}  // namespace plateful
