#pragma once
// The engine's subsystems report problems through their own outlets (standard error until told
// otherwise). The program and the harness call this once so every report lands in the debug log.

namespace engine {

void RouteDiagnosticsToDebugLog();

}  // namespace engine
