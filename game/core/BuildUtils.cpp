#include "game/core/BuildUtils.h"

#include "game/core/GameServices.h"

#ifndef PLATEFUL_BUILD_VERSION
#error "the build defines PLATEFUL_BUILD_VERSION"
#endif
#ifndef PLATEFUL_BUILD_INDEX
#error "the build defines PLATEFUL_BUILD_INDEX"
#endif

namespace plateful {

std::string BuildUtils::ConfiguredBuildVersion() { return PLATEFUL_BUILD_VERSION; }
int32_t BuildUtils::ConfiguredBuildIdx() { return PLATEFUL_BUILD_INDEX; }

BuildUtils* BuildUtils::instance() {
  GameServices* services = GameServices::current();
  return services ? services->buildUtils() : nullptr;
}

}  // namespace plateful
