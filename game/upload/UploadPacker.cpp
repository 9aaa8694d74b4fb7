/*
 * Packs the data folder into a fresh archive, then deletes the logs that the archive demonstrably
 * holds. Pack does both on the calling thread, and a failure in the first step ends the job before
 * the second. PackAfterWrites runs Pack behind the writes already queued and hands back a future.
 * The log step reopens the closed archive and compares file by file, so it relies on nothing
 * remembered from the packing.
 */
#include "game/upload/UploadPacker.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/WriterThread.h"
#include "game/upload/UploadArchive.h"

namespace plateful {

// Works on the text alone, without the disk: "data/./logs//a.log" becomes "data/logs/a.log", but a
// relative and an absolute spelling of one file stay different.
std::string UploadPacker::NormalPath(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

UploadPacker::Outcome UploadPacker::Pack(const Job& job) {
  Outcome outcome;
  if (engine::Files::FileExists(job.archive)) {
    if (engine::Status deleted = engine::Files::Delete(job.archive); !deleted) {
      outcome.failure = deleted.message();
      return outcome;
    }
  }
  if (engine::Result<std::vector<std::string>> packed = UploadArchive::Pack(job.dataFolder, job.archive); !packed) {
    outcome.failure = packed.message();
    return outcome;
  }
  return DeletePackedLogs(job);
}

std::shared_ptr<std::future<UploadPacker::Outcome>> UploadPacker::PackAfterWrites(Job job) {
#ifdef __EMSCRIPTEN__
  // No threads in the browser: the writes are done already (the writer runs its jobs at once),
  // and the packing runs here, in memory.
  std::promise<Outcome> packed;
  packed.set_value(Pack(job));
  return std::make_shared<std::future<Outcome>>(packed.get_future());
#else
  auto drained = std::make_shared<std::promise<void>>();
  std::future<void> writesDone = drained->get_future();
  // This job only marks a place in the writer's queue: once it runs, the writes posted before it
  // are done.
  engine::WriterThread::Instance().Post([drained] { drained->set_value(); });
  // A future from std::async waits in its destructor, so dropping the last pointer to it before
  // the packing ends blocks until then.
  return std::make_shared<std::future<Outcome>>(
      std::async(std::launch::async, [job = std::move(job), writesDone = std::move(writesDone)]() mutable {
        writesDone.wait();
        return Pack(job);
      }));
#endif
}

UploadPacker::Outcome UploadPacker::DeletePackedLogs(const Job& job) {
  Outcome outcome;
  UploadArchive::Reader reader(job.archive);
  if (!reader.ok()) {
    outcome.failure = reader.error();
    return outcome;
  }
  const std::filesystem::path base(NormalPath(job.dataFolder));
  for (const std::string& file : engine::Files::ListFiles(job.logFolder, "*", true)) {
    const std::string normal = NormalPath(file);
    if (std::find(job.logsInUse.begin(), job.logsInUse.end(), normal) != job.logsInUse.end()) continue;
    const engine::Result<std::string> content = engine::Files::ReadAllText(file);
    // With the data folder "data", the log "data/logs/a.log" has the entry name "logs/a.log".
    const std::string name = std::filesystem::path(normal).lexically_relative(base).generic_string();
    if (!content || !reader.HoldsWhole(name, content.value())) {
      outcome.messages.push_back("Upload: kept " + file + ", which the archive does not hold whole");
      continue;
    }
    if (engine::Status deleted = engine::Files::Delete(file); !deleted) {
      outcome.messages.push_back("Deleting:" + deleted.message());
    }
  }
  return outcome;
}

}  // namespace plateful
