#pragma once
// The "--name value" options of one subcommand.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/assets/Diagnostics.h"

namespace assets {

class Options {
 public:
  // Nothing, with an error, when an argument is not "--name value" or names an option outside
  // `known`.
  static std::optional<Options> Parse(const std::vector<std::string>& args, const std::set<std::string>& known,
                                      Diagnostics& diag);

  std::optional<std::string> Get(const std::string& name) const;
  std::string GetOr(const std::string& name, const std::string& fallback) const;
  // Reports a missing option as an error.
  std::optional<std::string> Require(const std::string& name, Diagnostics& diag) const;
  // A positive whole number, or `fallback` when absent; nothing (and an error) when malformed.
  std::optional<int> PositiveInt(const std::string& name, int fallback, Diagnostics& diag) const;

 private:
  std::map<std::string, std::string> values;
};

}  // namespace assets
