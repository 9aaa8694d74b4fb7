/*
 * Keeps a list of allowed web origins and tests a request's origin against it. ParseOrigin brings
 * configured text into the one spelling a browser sends, which is what lets Allows compare plain
 * strings. The constructor stores its list as given, so the entries must have gone through
 * ParseOrigin first.
 */
#include "tools/collector/CorsPolicy.h"

#include <algorithm>
#include <charconv>

namespace plateful::collector {

CorsPolicy::CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {}

bool CorsPolicy::Allows(std::string_view origin) const {
  return std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

std::optional<std::string> CorsPolicy::ParseOrigin(std::string_view text, std::string& why) {
  std::string origin(text);
  // Only ASCII letters change, whatever the locale.
  std::transform(origin.begin(), origin.end(), origin.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  const auto fail = [&](const std::string& reason) {
    why = "'" + std::string(text) + "' is not an origin: " + reason;
    return std::nullopt;
  };
  const std::size_t schemeEnd = origin.find("://");
  if (schemeEnd == std::string::npos) return fail("it needs http:// or https:// before the host");
  const std::string scheme = origin.substr(0, schemeEnd);
  if (scheme != "http" && scheme != "https") return fail("the scheme must be http or https");
  std::string host = origin.substr(schemeEnd + 3);
  if (host.find('/') != std::string::npos) return fail("an origin has no path, not even a final /");
  std::string port;
  const std::size_t colon = host.rfind(':');
  // A colon with a ']' after it belongs to an IPv6 address: "[::1]" has no port, while
  // "[::1]:8080" has 8080.
  if (colon != std::string::npos && host.find(']', colon) == std::string::npos) {
    port = host.substr(colon + 1);
    host.resize(colon);
    int number = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
      return fail("the port must be a number from 1 to 65535");
    }
    // Written back from the number, so "08080" becomes "8080".
    port = std::to_string(number);
    if ((scheme == "http" && number == 80) || (scheme == "https" && number == 443)) port.clear();
  }
  const bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
  const bool plainHost = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
  if (!bracketed && !plainHost) return fail("the host may hold only letters, digits, '-' and '.'");
  return scheme + "://" + host + (port.empty() ? "" : ":" + port);
}

}  // namespace plateful::collector
