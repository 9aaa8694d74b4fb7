/*
 * Keeps one process-wide root folder behind a mutex and builds the other paths from it. SetRoot
 * stores a chosen folder, and Root fills in the per-user default at the first call that finds
 * none. A path handed out earlier is a plain copy and doesn't follow a later SetRoot.
 */
#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/io/Files.h"

namespace engine {

namespace {

constexpr const char* kAppFolder = "Plateful";

struct RootState {
  std::mutex mutex;
  std::optional<std::filesystem::path> root;
};

RootState& State() {
  static RootState state;
  return state;
}

}  // namespace

std::filesystem::path DataFolder::PerUserFolder(const char* xdgDataHome, const char* home) {
  // The XDG rule: a relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome && *xdgDataHome) {
    std::filesystem::path xdg(xdgDataHome);
    if (xdg.is_absolute()) return xdg / kAppFolder;
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  std::error_code error;
  std::filesystem::path cwd = std::filesystem::current_path(error);
  return error ? std::filesystem::path(kAppFolder) : cwd / kAppFolder;
}

void DataFolder::SetRoot(const std::filesystem::path& folder) {
  std::error_code error;
  // Resolved against the working directory of this moment, so a later change of directory doesn't
  // move the root.
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  std::filesystem::path root = (error ? folder : absolute).lexically_normal();
  // For "/" the file name is empty too, but there is no relative part, so it stays as it is.
  if (root.filename().empty() && root.has_relative_path()) root = root.parent_path();  // "a/b/"
  s.root = root;
}

void DataFolder::ResetRoot() {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  s.root.reset();
}

std::filesystem::path DataFolder::Root() {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  // The environment is read once and the result kept; later changes to it count only after
  // ResetRoot.
  if (!s.root) s.root = PerUserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  return *s.root;
}

std::filesystem::path DataFolder::Path(std::string_view relative) { return Root() / std::filesystem::path(relative); }

Status DataFolder::Create() { return Files::CreateFolders(Root()); }

}  // namespace engine
