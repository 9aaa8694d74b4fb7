#pragma once
// What the collector does with one POST to /upload.php, apart from HTTP: checks the form,
// stores a new archive (the archive first, then its index row) or recognises one stored before,
// and gives the game's JSON answer. Stores are serialised, so two copies of one archive sent at
// once still make one row.

#include <mutex>
#include <string>
#include <string_view>

#include "tools/collector/ArchiveStorage.h"
#include "tools/collector/UploadCheck.h"
#include "tools/collector/UploadIndex.h"

namespace plateful::collector {

struct UploadAnswer {
  int status = 200;
  bool success = false;
  std::string msg;
  // For the request's log line: what happened, in a few words.
  std::string outcome;

  // {"success":…,"msg":…}
  std::string Json() const;
};

class UploadReceiver {
 public:
  static constexpr const char* kThanks = "Thank you! Your game data has reached the researchers.";

  UploadReceiver(ArchiveStorage& storage, UploadIndex& index, UploadLimits limits, std::uint64_t maxBytes);

  // `tooLarge`: the body was longer than the limit and was not kept whole.
  UploadAnswer Receive(std::string_view contentType, std::string_view body, bool tooLarge, const std::string& peer);

  std::uint64_t maxBytes() const { return maxBytes_; }

 private:
  ArchiveStorage& storage_;
  UploadIndex& index_;
  UploadLimits limits_;
  std::uint64_t maxBytes_;
  std::mutex storing_;
};

}  // namespace plateful::collector
