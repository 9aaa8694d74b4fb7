// The game's tests read this build's resource folder unless a test sets another root: set before
// any test runs, for the tests that read food data or a language table without a harness.
#include "engine/resources/Resources.h"

namespace {

const bool kBuildResourceRoot = [] {
  engine::Resources::SetRoot(PLATEFUL_RESOURCES_DIR);
  return true;
}();

}  // namespace
