#pragma once
// The upload's zip archive, through libzip: packing a whole folder (every file below it, entries
// named relative to it with "/") and reading an entry back to see that a file is in the archive
// whole. libzip writes the archive to a temporary file and renames it at close, so a failed
// packing (a full disk, a write error) leaves no archive under the name.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"
#include "engine/io/Status.h"

struct zip;

namespace plateful {

class UploadArchive {
 public:
  // Writes `archive` holding every file below `folder`; the entry names, sorted as packed.
  static engine::Result<std::vector<std::string>> Pack(const std::string& folder, const std::string& archive);
  // The game state `archive` holds, as one line without the white space between its tokens
  // (the upload form's field; the packed file is indented); "{}" when it holds none, since the
  // collector wants a JSON object.
  static std::string PackedGamestate(const std::string& archive);

  // An archive opened for reading back; closed when it goes.
  class Reader {
   public:
    // Opens `archive` with libzip's consistency check; ok() says whether that worked.
    explicit Reader(const std::string& archive);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool ok() const { return zip_ != nullptr; }
    const std::string& error() const { return error_; }
    // Whether the entry `name` unpacks (checksum included) to exactly `content`.
    bool HoldsWhole(const std::string& name, std::string_view content) const;
    // The entry `name` unpacked (checksum checked); nullopt when it is missing or damaged.
    std::optional<std::string> Read(const std::string& name) const;

   private:
    struct zip* zip_ = nullptr;
    std::string error_;
  };
};

}  // namespace plateful
