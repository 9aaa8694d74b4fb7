/*
 * Passes notes, warnings and errors through one step that stores each line and echoes it if a
 * stream was given; warnings and errors also raise their own counter.
 */
#include "tools/assets/Diagnostics.h"

#include <ostream>

namespace assets {

Diagnostics::Diagnostics(std::ostream* echo_) : echo(echo_) {}

void Diagnostics::Note(const std::string& text) { Add(text); }

void Diagnostics::Warning(const std::string& text) {
  ++warningCount;
  Add("warning: " + text);
}

void Diagnostics::Error(const std::string& text) {
  ++errorCount;
  Add("error: " + text);
}

bool Diagnostics::HasMessageContaining(const std::string& part) const {
  for (const std::string& m : messages) {
    if (m.find(part) != std::string::npos) return true;
  }
  return false;
}

void Diagnostics::Add(const std::string& line) {
  messages.push_back(line);
  // The program prefix goes only to the stream, so stored messages and searches do not contain it.
  if (echo) *echo << "plateful_assets: " << line << '\n';
}

}  // namespace assets
