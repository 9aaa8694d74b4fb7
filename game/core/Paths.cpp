/*
 * Builds the folder paths for saved data from the engine's data root, creating the data folder on
 * the way.
 */
#include "game/core/Paths.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/Files.h"

namespace plateful {

std::string Paths::persistentData() {
  std::string folder = engine::DataFolder::Root().generic_string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += "data/";
  if (engine::Status made = engine::Files::CreateFolders(folder); !made) {
    engine::Debug::LogError(made.message());
  }
  return folder;
}

// Calling this also creates the data folder, through persistentData(), but not "log/" itself.
std::string Paths::log() { return persistentData() + "log/"; }

// Unlike the two above, this creates nothing and adds no closing slash.
std::string Paths::saveTempFolder() { return engine::DataFolder::Root().generic_string(); }

}  // namespace plateful
