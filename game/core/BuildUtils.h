#pragma once
// The build's version text and index, written by the build (PLATEFUL_BUILD_VERSION,
// PLATEFUL_BUILD_INDEX) and read-only for everybody else. One instance lives in the scene.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace plateful {

class BuildUtils : public engine::Component {
  PLATEFUL_COMPONENT(BuildUtils, engine::Component)

  static constexpr int32_t MASTER_BUILD = 8;
  // The values this program was built with (defined in BuildConfig.cpp); what a fresh BuildUtils
  // carries.
  static std::string ConfiguredBuildVersion();
  static int32_t ConfiguredBuildIdx();

  // The scene's instance, cached; nullptr when the scene has none.
  static BuildUtils* instance();

  const std::string& buildVersion() const { return buildVersion_; }
  int32_t buildIdx() const { return buildIdx_; }

 private:
  std::string buildVersion_ = ConfiguredBuildVersion();
  int32_t buildIdx_ = ConfiguredBuildIdx();
};

}  // namespace plateful
