/*
 * Takes one upload from its raw body to the answer for the game. The body is split into parts and
 * checked, the archive is hashed, and the hash decides between a repeat and a new upload. Only the
 * lookup and the store run under the mutex, so parsing, unpacking and hashing do not hold up other
 * uploads.
 */
#include "tools/collector/UploadReceiver.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "tools/collector/Sha256.h"

namespace plateful::collector {
namespace {

UploadAnswer Refusal(int status, const std::string& reason) {
  UploadAnswer a;
  a.status = status;
  a.msg = "The upload was refused: " + reason + ".";
  a.outcome = "refused: " + reason;
  return a;
}

}  // namespace

std::string UploadAnswer::Json() const {
  // The reason can quote bytes from the upload, which may not be valid UTF-8. The replace handler
  // substitutes them, where the default would throw.
  return nlohmann::ordered_json{{"success", success}, {"msg", msg}}.dump(
      -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

UploadReceiver::UploadReceiver(ArchiveStorage& storage, UploadIndex& index, UploadLimits limits, std::uint64_t maxBytes)
    : storage_(storage), index_(index), limits_(limits), maxBytes_(maxBytes) {}

UploadAnswer UploadReceiver::Receive(std::string_view contentType, std::string_view body, bool tooLarge,
                                     const std::string& peer) {
  // This comes first because a cut body would fail in the parser with a misleading reason. The
  // caller does the measuring; maxBytes_ only supplies the number for the message.
  if (tooLarge) {
    return Refusal(200, "the upload is larger than the server's limit of " + std::to_string(maxBytes_) + " bytes");
  }
  engine::Result<std::string> boundary = MultipartForm::Boundary(contentType);
  if (!boundary) return Refusal(400, boundary.message());
  engine::Result<std::vector<MultipartPart>> parts = MultipartForm::Parse(body, boundary.value());
  if (!parts) return Refusal(400, parts.message());
  const UploadCheck check = UploadCheck::Check(parts.value(), limits_);
  if (check.outcome != UploadCheck::Outcome::Ok) {
    return Refusal(check.outcome == UploadCheck::Outcome::BadForm ? 400 : 200, check.reason);
  }

  UploadRecord record;
  record.playerId = check.playerId;
  record.buildVersion = check.buildVersion;
  record.gamestate = check.gamestate;
  record.receivedMillis = engine::Clock::Get().WallMillis();
  record.bytes = check.archive.size();
  record.sha256 = Sha256Hex(check.archive);
  record.peer = peer;
  // Named by content: two children who drew the same id never share a file, and a repeat of one
  // archive lands on its own name.
  record.archiveKey = record.playerId + "/" + record.sha256 + ".zip";

  UploadAnswer a;
  // Held from the lookup to the new row. Otherwise two copies could both find no row, and the
  // second insert would fail on the unique hash.
  std::lock_guard<std::mutex> lock(storing_);
  engine::Result<std::optional<UploadRecord>> known = index_.FindBySha256(record.sha256);
  if (!known) {
    a.status = 500;
    a.msg = "The server could not store the data now; please try again later.";
    a.outcome = "index error: " + known.message();
    return a;
  }
  // The first row stands unchanged: the same archive sent under another player id is thanked but
  // adds no row.
  if (known.value()) {
    a.success = true;
    a.msg = kThanks;
    a.outcome = "repeat of " + known.value()->archiveKey;
    return a;
  }
  // The archive goes first. If the row then fails, a retry finds no row and stores again; a row
  // without its archive would make every retry look like a repeat.
  engine::Status stored = storage_.Put(record.archiveKey, check.archive);
  if (stored) stored = index_.Add(record);
  if (!stored) {
    a.status = 500;
    a.msg = "The server could not store the data now; please try again later.";
    a.outcome = "store error: " + stored.message();
    return a;
  }
  a.success = true;
  a.msg = kThanks;
  a.outcome = "stored " + record.archiveKey + " (" + std::to_string(record.bytes) + " bytes)";
  return a;
}

}  // namespace plateful::collector
