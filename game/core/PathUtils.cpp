/*
 * Rewrites backslashes as forward slashes and applies that to recursive file listings, so callers
 * can compare and split paths on '/' alone.
 */
#include "game/core/PathUtils.h"

#include "engine/io/Files.h"

namespace plateful {

std::string PathUtils::FixPathSlashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::vector<std::string> PathUtils::GetFullFileNames(const std::string& dir) {
  std::vector<std::string> files = engine::Files::ListFiles(dir, "*", true);
  // Each path is moved through the by-value parameter and back, which avoids copying it.
  for (std::string& file : files) file = FixPathSlashes(std::move(file));
  return files;
}

}  // namespace plateful
