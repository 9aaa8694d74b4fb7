// What the build writes into the program: its version text and index, art set and language.
// Only this file is compiled with those definitions (game/CMakeLists.txt), so that a new version
// rebuilds it alone.
#include <string_view>

#include "game/core/BuildUtils.h"
#include "game/core/GameControl.h"

#ifndef PLATEFUL_BUILD_VERSION
#error "the build defines PLATEFUL_BUILD_VERSION"
#endif
#ifndef PLATEFUL_BUILD_INDEX
#error "the build defines PLATEFUL_BUILD_INDEX"
#endif
#ifndef PLATEFUL_ART_SET
#error "the build defines PLATEFUL_ART_SET"
#endif
#ifndef PLATEFUL_LANGUAGE
#error "the build defines PLATEFUL_LANGUAGE"
#endif

namespace plateful {

std::string BuildUtils::ConfiguredBuildVersion() { return PLATEFUL_BUILD_VERSION; }
int32_t BuildUtils::ConfiguredBuildIdx() { return PLATEFUL_BUILD_INDEX; }

GraphicAlternative GameControl::ConfiguredGraphicAlternative() {
  static_assert(std::string_view(PLATEFUL_ART_SET) == "AltA" || std::string_view(PLATEFUL_ART_SET) == "AltB");
  return *GraphicAlternativeFromName(PLATEFUL_ART_SET);
}

LanguageCode GameControl::ConfiguredLangCode() {
  static_assert(std::string_view(PLATEFUL_LANGUAGE) == "EN" || std::string_view(PLATEFUL_LANGUAGE) == "SV");
  return *LanguageCodeFromName(PLATEFUL_LANGUAGE);
}

}  // namespace plateful
