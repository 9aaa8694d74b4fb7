// The log line reader and the log checks on any bytes: they never crash; a line the reader
// accepts is a record of a registered tag whose compact JSON, written again, reads back to the
// same line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Debug.h"
#include "engine/io/Json.h"
#include "game/log/LogCheck.h"
#include "game/log/LogLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plateful::LogCheck::Options options;
  options.allowTornLastLine = size % 2 == 0;
  plateful::LogCheck::CheckText(text, "fuzz.log", options);

  const std::string_view line = text.substr(0, text.find('\n'));
  engine::Result<plateful::LogLine> parsed = plateful::LogLine::Parse(line);
  if (!parsed) return 0;
  const std::string written = parsed.value().tag + engine::Json::Write(*parsed.value().record);
  engine::Result<plateful::LogLine> again = plateful::LogLine::Parse(written);
  if (!again) std::abort();
  if (again.value().tag + engine::Json::Write(*again.value().record) != written) std::abort();
  return 0;
}
