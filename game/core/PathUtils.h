#pragma once
// File paths with forward slashes, and recursive file listing.

#include <string>
#include <vector>

namespace plateful {

class PathUtils {
 public:
  static std::string FixPathSlashes(std::string path);
  // Every file below `dir`: each subfolder's files (recursively) before the folder's own.
  static std::vector<std::string> GetFullFileNames(const std::string& dir);
};

}  // namespace plateful
