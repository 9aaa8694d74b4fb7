#pragma once
// The table of stored uploads: one row per distinct archive. The SQLite implementation is one
// file beside the archives; a study on several machines could keep the same rows in PostgreSQL
// behind these calls.

#include <optional>
#include <string>
#include <vector>

#include "engine/io/Result.h"
#include "engine/io/Status.h"
#include "tools/collector/UploadRecord.h"

namespace plateful::collector {

class UploadIndex {
 public:
  virtual ~UploadIndex() = default;
  // The row of the archive with this hash, when it was stored before.
  virtual engine::Result<std::optional<UploadRecord>> FindBySha256(const std::string& sha256) = 0;
  virtual engine::Status Add(const UploadRecord& record) = 0;
  // Every row, oldest first.
  virtual engine::Result<std::vector<UploadRecord>> All() = 0;
};

}  // namespace plateful::collector
