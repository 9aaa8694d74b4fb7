/*
 * Checks that one routing call sends both the core's errors and the media layer's reports to the
 * debug log, where a capture finds them at error level.
 */
#include <gtest/gtest.h>

#include "engine/core/ErrorLog.h"
#include "engine/io/Debug.h"
#include "engine/io/DiagnosticsRouting.h"
#include "engine/render/MediaLog.h"

namespace engine {
namespace {

TEST(DiagnosticsRouting, CoreAndMediaReportsReachTheDebugLogAsErrors) {
  RouteDiagnosticsToDebugLog();
  Debug::SetEchoToStderr(false);
  Debug::StartCapture();
  detail::LogError("core fell back");
  ReportMediaProblem("render", "texture missing");
  Debug::StopCapture();
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(Debug::Captured(LogLevel::Error, "core fell back"));
  EXPECT_TRUE(Debug::Captured(LogLevel::Error, "texture missing"));
  // Both sinks would outlast the test, so empty ones replace them.
  detail::SetErrorSink({});
  SetMediaLogSink({});
}

}  // namespace
}  // namespace engine
