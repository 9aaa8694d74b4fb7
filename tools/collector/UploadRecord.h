#pragma once
// One stored upload, as the index keeps it and the CSV export writes it.

#include <cstdint>
#include <string>

namespace plateful::collector {

struct UploadRecord {
  std::string playerId;
  std::string buildVersion;
  std::string gamestate;            // the form's one-line JSON, as sent
  std::int64_t receivedMillis = 0;  // UTC milliseconds since 1970
  std::uint64_t bytes = 0;
  std::string sha256;      // of the archive, lower-case hex
  std::string peer;        // the sender's address
  std::string archiveKey;  // where the archive storage keeps it
};

}  // namespace plateful::collector
