/*
 * Points the engine's error sink and the media log sink at Debug::LogError, so media lines count
 * as errors too.
 */
#include "engine/io/DiagnosticsRouting.h"

#include <string>

#include "engine/core/ErrorLog.h"
#include "engine/io/Debug.h"
#include "engine/render/MediaLog.h"

namespace engine {

void RouteDiagnosticsToDebugLog() {
  detail::SetErrorSink([](std::string_view message) { Debug::LogError(message); });
  SetMediaLogSink([](std::string_view line) { Debug::LogError(line); });
}

}  // namespace engine
