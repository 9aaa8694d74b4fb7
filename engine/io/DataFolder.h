#pragma once
// The persistent data folder: where progress, logs and the debug log live. By default the
// platform's per-user folder; the program sets another with SetRoot (its --data-dir option),
// and tests set a temporary one.

#include <filesystem>
#include <string_view>

#include "engine/io/Status.h"

namespace engine {

class DataFolder {
 public:
  // Uses `folder` from now on (made absolute). It is not created here: see Create.
  static void SetRoot(const std::filesystem::path& folder);
  // Back to the per-user folder.
  static void ResetRoot();
  // The folder in use; it may not exist yet.
  static std::filesystem::path Root();
  // Root() / relative.
  static std::filesystem::path Path(std::string_view relative);
  // Creates the folder in use with any missing parents; ok when it already exists.
  static Status Create();

  // The per-user folder on Linux, from the environment values given (either may be null):
  // $XDG_DATA_HOME/Plateful when that is an absolute path, else $HOME/.local/share/Plateful,
  // else a folder "Plateful" in the working directory.
  static std::filesystem::path PerUserFolder(const char* xdgDataHome, const char* home);
};

}  // namespace engine
