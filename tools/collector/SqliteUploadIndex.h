#pragma once
// The upload index in one SQLite file, <storage>/index.sqlite: a table "uploads" with one row per
// distinct archive (its sha256 is unique). One connection, used by one caller at a time (the
// server serialises its stores).

#include <filesystem>

#include "tools/collector/UploadIndex.h"

struct sqlite3;

namespace plateful::collector {

class SqliteUploadIndex : public UploadIndex {
 public:
  explicit SqliteUploadIndex(std::filesystem::path file);
  ~SqliteUploadIndex() override;
  SqliteUploadIndex(const SqliteUploadIndex&) = delete;
  SqliteUploadIndex& operator=(const SqliteUploadIndex&) = delete;

  // Opens (or makes) the file and its table.
  engine::Status Open();

  engine::Result<std::optional<UploadRecord>> FindBySha256(const std::string& sha256) override;
  engine::Status Add(const UploadRecord& record) override;
  engine::Result<std::vector<UploadRecord>> All() override;

 private:
  engine::Result<std::vector<UploadRecord>> Select(const char* sql, const std::string* sha256);
  engine::Status Error(const std::string& what) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

}  // namespace plateful::collector
