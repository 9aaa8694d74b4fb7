#pragma once
// The engine core's single outlet for diagnostics. It writes to std::cerr until the debug log
// takes it over through SetErrorSink, so every core error goes through this one place.

#include <functional>
#include <string_view>

namespace engine::detail {

using ErrorSink = std::function<void(std::string_view message)>;

// Reports a misuse or bad input that the core recovered from (the caller gets a safe fallback).
void LogError(std::string_view message);

// Replaces the outlet; an empty sink restores std::cerr. Returns the sink it replaced.
ErrorSink SetErrorSink(ErrorSink sink);

}  // namespace engine::detail
