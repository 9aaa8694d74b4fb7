#pragma once
// Archives as files: <storage>/archives/<key>. Each is written to <storage>/tmp first, synced and
// renamed into place (Files::WriteAllText), so a stop or a crash mid-write leaves at most a
// hidden temporary file in tmp/, never a short archive among the stored ones.

#include <filesystem>

#include "tools/collector/ArchiveStorage.h"

namespace plateful::collector {

class FolderArchiveStorage : public ArchiveStorage {
 public:
  explicit FolderArchiveStorage(std::filesystem::path storage);
  // Makes the folders; an error when they cannot be made.
  engine::Status Open();

  engine::Status Put(const std::string& key, std::string_view bytes) override;
  bool Exists(const std::string& key) const override;

 private:
  std::filesystem::path archives_;
  std::filesystem::path temp_;
};

}  // namespace plateful::collector
