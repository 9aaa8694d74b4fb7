#include "engine/render/MediaLog.h"

#include <iostream>
#include <string>

namespace engine {
namespace {

MediaLogSink& Sink() {
  static MediaLogSink sink;
  return sink;
}

}  // namespace

void ReportMediaProblem(std::string_view area, std::string_view message) {
  std::string line;
  line.reserve(area.size() + message.size() + 3);
  line.append("[").append(area).append("] ").append(message);
  try {
    if (Sink()) {
      Sink()(line);
      return;
    }
  } catch (...) {
    // A failing sink must not take the caller down; fall through to the terminal.
  }
  std::cerr << line << '\n';
}

void SetMediaLogSink(MediaLogSink sink) { Sink() = std::move(sink); }

}  // namespace engine
