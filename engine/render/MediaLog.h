#pragma once
// The one place where the rendering, text and audio code reports a problem. By default a line
// goes to std::cerr; the application can route it elsewhere (the debug log) with SetMediaLogSink.

#include <functional>
#include <string_view>

namespace engine {

using MediaLogSink = std::function<void(std::string_view line)>;

// Writes one line "[area] message". Never throws.
void ReportMediaProblem(std::string_view area, std::string_view message);

// Replaces the destination of reported lines; an empty function restores std::cerr.
void SetMediaLogSink(MediaLogSink sink);

}  // namespace engine
