/*
 * Splits arguments into name and value pairs and answers typed questions about them. Parse stops
 * at the first bad argument, while the readers work on the finished map and can be called in any
 * order.
 */
#include "tools/assets/commands/Options.h"

#include <charconv>

namespace assets {

std::optional<Options> Options::Parse(const std::vector<std::string>& args, const std::set<std::string>& known,
                                      Diagnostics& diag) {
  Options out;
  // Steps over pairs, so a value is never checked for dashes: in "--out --size" the value of out
  // is "--size".
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& arg = args[i];
    // The length test refuses a bare "--", which has no name.
    if (arg.rfind("--", 0) != 0 || arg.size() < 3) {
      diag.Error("expected an option such as --out, not \"" + arg + "\"");
      return std::nullopt;
    }
    const std::string name = arg.substr(2);
    if (!known.contains(name)) {
      diag.Error("unknown option --" + name);
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      diag.Error("option --" + name + " needs a value");
      return std::nullopt;
    }
    // A repeated option overwrites the earlier value, so the last one counts.
    out.values[name] = args[i + 1];
  }
  return out;
}

std::optional<std::string> Options::Get(const std::string& name) const {
  const auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

std::string Options::GetOr(const std::string& name, const std::string& fallback) const {
  return Get(name).value_or(fallback);
}

std::optional<std::string> Options::Require(const std::string& name, Diagnostics& diag) const {
  std::optional<std::string> v = Get(name);
  if (!v) diag.Error("missing option --" + name);
  return v;
}

std::optional<int> Options::PositiveInt(const std::string& name, int fallback, Diagnostics& diag) const {
  const std::optional<std::string> text = Get(name);
  if (!text) return fallback;
  int v = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  // The end check refuses trailing text such as "64px", and the error code catches numbers too
  // large for an int. The fallback above skips the range check.
  if (ec != std::errc() || end != text->data() + text->size() || v < 1 || v > 8192) {
    diag.Error("--" + name + " must be a whole number from 1 to 8192, not \"" + *text + "\"");
    return std::nullopt;
  }
  return v;
}

}  // namespace assets
