#pragma once
// Which web pages may send uploads from a browser: the study's own origins ("https://school.example"),
// given with --allow-origin. A browser asks first (an OPTIONS preflight) and reads an answer only
// when it names the page's origin, so those answers carry Access-Control-Allow-Origin for an
// origin on the list, matched exactly, and for nothing else. With no origin listed the collector
// answers no cross-origin request, as a server that knows nothing of browsers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plateful::collector {

class CorsPolicy {
 public:
  CorsPolicy() = default;
  explicit CorsPolicy(std::vector<std::string> origins);

  bool enabled() const { return !origins_.empty(); }
  // Whether `origin` (a request's Origin header) is one of the list, byte for byte.
  bool Allows(std::string_view origin) const;

  // An origin as a browser writes it: "http" or "https", "://", a host and an optional port,
  // no path. Scheme and host are lower-cased and a default port (80, 443) dropped, as browsers
  // do; nullopt with `why` set for anything else ("*", "null", a path, a missing scheme).
  static std::optional<std::string> ParseOrigin(std::string_view text, std::string& why);

 private:
  std::vector<std::string> origins_;
};

}  // namespace plateful::collector
