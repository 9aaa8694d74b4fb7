#include "engine/io/CoalescedFileWriter.h"

#include <mutex>
#include <optional>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/StorageSync.h"
#include "engine/io/WriterThread.h"

namespace engine {

// Shared with the queued job, so a writer destroyed before its job ran leaves no dangling state.
struct CoalescedFileWriter::Pending {
  struct Text {
    std::filesystem::path file;
    std::filesystem::path tempFolder;
    std::string text;
  };
  std::mutex mutex;
  std::optional<Text> newest;  // handed over, not yet taken by the background thread
  bool queued = false;         // a job that will take `newest` is in the writer's queue
  bool writing = false;        // the background thread is writing a taken text

  void WriteNewest() {
    Text taken;
    {
      std::lock_guard lock(mutex);
      queued = false;
      if (!newest) return;
      taken = std::move(*newest);
      newest.reset();
      writing = true;
    }
    if (Status written = Files::WriteAllText(taken.file, taken.text, taken.tempFolder); !written) {
      Debug::Log(written.message());
    }
    std::lock_guard lock(mutex);
    writing = false;
  }
};

CoalescedFileWriter::CoalescedFileWriter() : pending_(std::make_shared<Pending>()) {}

void CoalescedFileWriter::Save(const std::filesystem::path& file, std::string text,
                               const std::filesystem::path& tempFolder) {
  {
    std::lock_guard lock(pending_->mutex);
    pending_->newest = Pending::Text{file, tempFolder, std::move(text)};
    if (pending_->queued) return;  // the queued job will write this newer text instead
    pending_->queued = true;
  }
  WriterThread::Instance().Post([pending = pending_] { pending->WriteNewest(); });
  StorageSync::Request();
}

void CoalescedFileWriter::WaitUntilWritten() {
  {
    std::lock_guard lock(pending_->mutex);
    if (!pending_->queued && !pending_->writing) return;
  }
  WriterThread::Instance().WaitUntilDone();
}

}  // namespace engine
