#pragma once
// The upload's packing, as one job for a background thread: the whole data folder into a new
// archive, then the logs not in use deleted — each only when the closed archive, read back,
// holds it whole, so a short or damaged archive (a full disk, a write error) or a log that grew
// meanwhile never costs a log. Touches only files; it never reads the game's objects.

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plateful {

class UploadPacker {
 public:
  struct Job {
    std::string archive;                 // the new archive's path; an old file of that name is replaced
    std::string dataFolder;              // packed whole, entries relative to it
    std::string logFolder;               // below dataFolder; its files not in use are deleted once packed
    std::vector<std::string> logsInUse;  // normalised paths of the logs still being written
  };
  struct Outcome {
    // Why the packing failed; nothing was deleted then.
    std::optional<std::string> failure;
    // For the debug log: logs kept, deletions that failed ("Deleting:..." are errors).
    std::vector<std::string> messages;
  };

  static Outcome Pack(const Job& job);
  // Pack on a thread of its own, once every write handed to the engine's background writer so
  // far is on the disk (closed screens' last records, the latest game state save).
  static std::shared_ptr<std::future<Outcome>> PackAfterWrites(Job job);
  // The second half of Pack: deletes the logs of job.logFolder that are not in use and that the
  // finished archive holds whole.
  static Outcome DeletePackedLogs(const Job& job);

  // The form logs are compared in: lexically normal, with "/".
  static std::string NormalPath(const std::string& path);
};

}  // namespace plateful
