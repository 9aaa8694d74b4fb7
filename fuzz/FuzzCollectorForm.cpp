// The collection server's reading of an upload on any bytes: the multipart form (with a fixed
// boundary) and the checks of its parts. It never crashes, and a form it takes names a safe id
// and carries an archive that passes the archive check on its own.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/Debug.h"
#include "tools/collector/MultipartForm.h"
#include "tools/collector/UploadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto parts = plateful::collector::MultipartForm::Parse(body, "plateful-fuzz-boundary");
  if (!parts) return 0;
  plateful::collector::UploadLimits limits;
  limits.maxEntries = 64;
  limits.maxUnpackedBytes = 1 << 20;
  const plateful::collector::UploadCheck check = plateful::collector::UploadCheck::Check(parts.value(), limits);
  if (check.outcome != plateful::collector::UploadCheck::Outcome::Ok) return 0;
  if (!plateful::collector::UploadCheck::IsSafeId(check.playerId)) std::abort();
  if (!plateful::collector::UploadCheck::CheckArchive(check.archive, limits).empty()) std::abort();
  return 0;
}
