// The game state reader on any bytes: it never crashes, and whatever it accepts it writes in a
// form that reads back to the same state with nothing left to repair.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/Debug.h"
#include "engine/io/Json.h"
#include "game/state/GameState.h"
#include "game/state/JournalStats.h"

namespace {

std::string ReadAndWrite(std::string_view text, plateful::GameState::TextRead& read) {
  plateful::JournalStats::instance() = plateful::JournalStats();
  plateful::GameState state;
  read = plateful::GameState::ReadText(text, state);
  return engine::Json::Write(state, engine::JsonStyle::Indented);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plateful::GameState::TextRead first;
  const std::string written = ReadAndWrite(text, first);
  if (!first.parsed) return 0;
  plateful::GameState::TextRead second;
  const std::string again = ReadAndWrite(written, second);
  // What a save writes must read back whole and unchanged: else the next start loses progress.
  if (!second.parsed || !second.repairs.empty() || again != written) std::abort();
  return 0;
}
