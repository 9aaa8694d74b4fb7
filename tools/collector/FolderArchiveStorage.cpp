/*
 * Stores archives as files in one folder, with a sibling folder for files still being written.
 * Open must succeed first, since it makes both.
 */
#include "tools/collector/FolderArchiveStorage.h"

#include "engine/io/Files.h"

namespace plateful::collector {

FolderArchiveStorage::FolderArchiveStorage(std::filesystem::path storage)
    : archives_(storage / "archives"), temp_(storage / "tmp") {}

engine::Status FolderArchiveStorage::Open() {
  if (engine::Status made = engine::Files::CreateFolders(archives_); !made) return made;
  return engine::Files::CreateFolders(temp_);
}

engine::Status FolderArchiveStorage::Put(const std::string& key, std::string_view bytes) {
  // Keys are made by the collector from checked parts; this is the last guard all the same.
  const std::filesystem::path relative = std::filesystem::path(key).lexically_normal();
  // Normalising first exposes a climb out of the folder: "a/../../b" becomes "../b" and is
  // refused, while "a/../b" is just "b". The empty test comes first because an empty path has no
  // first element to read.
  if (key.empty() || relative.is_absolute() || relative.begin()->string() == "..") {
    return engine::Status::Error("refusing the storage key '" + key + "'");
  }
  const std::filesystem::path file = archives_ / relative;
  if (engine::Status made = engine::Files::CreateFolders(file.parent_path()); !made) return made;
  return engine::Files::WriteAllText(file, bytes, temp_);
}

bool FolderArchiveStorage::Exists(const std::string& key) const { return engine::Files::FileExists(archives_ / key); }

}  // namespace plateful::collector
