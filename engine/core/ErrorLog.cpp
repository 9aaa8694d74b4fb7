/*
 * Sends each core diagnostic to one replaceable callback, held in a function-local static so it
 * exists by the first call.
 */
#include "engine/core/ErrorLog.h"

#include <iostream>
#include <utility>

namespace engine::detail {

namespace {
ErrorSink& Sink() {
  static ErrorSink sink;
  return sink;
}
}  // namespace

void LogError(std::string_view message) {
  if (Sink()) {
    Sink()(message);
  } else {
    std::cerr << "engine error: " << message << '\n';
  }
}

ErrorSink SetErrorSink(ErrorSink sink) { return std::exchange(Sink(), std::move(sink)); }

}  // namespace engine::detail
