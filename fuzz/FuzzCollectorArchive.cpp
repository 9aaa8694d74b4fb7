// The collection server's archive check on any bytes (libzip reading from memory, the entry
// names, the bounds on entries and unpacked size): it never crashes, and what it passes opens
// again with the same verdict.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Debug.h"
#include "tools/collector/UploadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view archive(reinterpret_cast<const char*>(data), size);
  plateful::collector::UploadLimits limits;
  limits.maxEntries = 64;
  limits.maxUnpackedBytes = 1 << 20;
  const std::string verdict = plateful::collector::UploadCheck::CheckArchive(archive, limits);
  if (verdict != plateful::collector::UploadCheck::CheckArchive(archive, limits)) std::abort();
  return 0;
}
