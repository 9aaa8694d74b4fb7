// The settings reader on any bytes: it never crashes, and every setting it hands out is a
// valid one (an address of the right scheme ending in "/", a tap sequence of h and s).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Debug.h"
#include "game/core/Settings.h"

namespace {

bool IsBaseUrl(const std::string& url, std::string_view scheme) {
  return url.rfind(scheme, 0) == 0 && url.size() > scheme.size() && url.back() == '/';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Debug::SetEchoToStderr(false), true);
  (void)quiet;
  const plateful::Settings s =
      plateful::Settings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "settings.json");
  const bool productionOk = s.productionServerUrl.empty() || IsBaseUrl(s.productionServerUrl, "https://");
  const bool localOk = IsBaseUrl(s.localServerUrl, "http://");
  const bool tapsOk =
      !s.testMenuUnlockSequence.empty() && s.testMenuUnlockSequence.find_first_not_of("hs") == std::string::npos;
  if (!productionOk || !localOk || !tapsOk) std::abort();
  return 0;
}
