// The reader of the collection server's answer on any bytes: it never crashes, and an answer it
// takes as read round-trips through the writer to the same success and message.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/Debug.h"
#include "engine/io/Json.h"
#include "game/upload/DataUploader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetEchoToStderr(false), true);
  (void)quiet;
  plateful::DataUploader::UploadResult answer;
  const engine::JsonReadResult read =
      engine::Json::Read(std::string_view(reinterpret_cast<const char*>(data), size), answer);
  if (!read) return 0;
  plateful::DataUploader::UploadResult again;
  if (!engine::Json::Read(engine::Json::Write(answer), again)) std::abort();
  if (again.success != answer.success || again.msg != answer.msg) std::abort();
  return 0;
}
