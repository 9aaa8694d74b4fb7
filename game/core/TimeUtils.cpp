/*
 * Counts milliseconds from the class's epoch on the engine's clock.
 */
#include "game/core/TimeUtils.h"

#include "engine/core/Clock.h"

namespace plateful {

int64_t TimeUtils::currentTimeMillis() { return engine::Clock::Get().WallMillis() - Jan1st1970; }

}  // namespace plateful
