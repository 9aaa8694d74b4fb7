#include "engine/io/LineWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/io/Debug.h"
#include "engine/io/StorageSync.h"
#include "engine/io/WriterThread.h"

namespace engine {

namespace {

std::atomic<std::int64_t> writeDelayMicros{0};
std::mutex hookMutex;
std::function<void()> beforeWriteHook;

// strerror is not safe on two threads at once; the category's message is.
std::string ErrnoText(int error) { return std::generic_category().message(error); }

void SimulateSlowDisk() {
  const std::int64_t delay = writeDelayMicros.load();
  if (delay > 0) std::this_thread::sleep_for(std::chrono::microseconds(delay));
  std::function<void()> hook;
  {
    std::lock_guard lock(hookMutex);
    hook = beforeWriteHook;
  }
  if (hook) hook();
}

// Writes all of `text` at the file's offset; false, errno set, when a write fails.
bool WriteFully(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// An exclusive create whose file appears under its name with `firstLine` already in it: the line
// goes into an unnamed file of the folder, which is then linked in under the name (refused when
// the name is taken). Where the file system makes no unnamed files, the file is made under its
// name and removed again when the line cannot be written. -1 with `error` set on failure.
int CreateWithFirstLine(const std::filesystem::path& file, std::string_view firstLine, int& error) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (unnamed >= 0) {
    if (!WriteFully(unnamed, firstLine)) {
      error = errno;
      ::close(unnamed);
      return -1;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) == 0) return unnamed;
    error = errno;
    ::close(unnamed);
    if (error != ENOENT) return -1;  // ENOENT: no /proc to link through; make it by name
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    error = errno;
    return -1;
  }
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (!WriteFully(fd, firstLine)) {
    error = errno;
    ::unlink(file.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

std::mutex syncHookMutex;
std::function<void(const std::string&)> afterSyncHook;

}  // namespace

// The open file, shared by the writer and the jobs it has queued; only the background thread
// touches fd, `waiting` and `end` after Open.
struct LineWriter::Channel {
  int fd = -1;
  std::string path;
  std::atomic<bool> reportErrors{true};
  // Lines wait in memory for another try (so a flush with nothing new still retries them).
  std::atomic<bool> hasWaiting{false};
  mutable std::mutex mutex;
  Status status;        // guarded by mutex
  std::string waiting;  // whole lines that a failed write left for later, in order
  off_t end = 0;        // the file's length up to the end of its last whole line
  bool droppedReported = false;

  void Fail(const std::string& message) {
    bool first = false;
    {
      std::lock_guard lock(mutex);
      if (status.ok()) {
        status = Status::Error(message);
        first = true;
      }
    }
    if (first && reportErrors.load()) Debug::LogError(message);
  }

  void Write(const std::string& chunk) {
    SimulateSlowDisk();
    if (waiting.empty()) {
      const std::size_t written = WriteLines(chunk);
      if (written < chunk.size()) Keep(std::string_view(chunk).substr(written));
      return;
    }
    Keep(chunk);
    const std::size_t written = WriteLines(waiting);
    waiting.erase(0, written);
    if (waiting.empty()) {
      hasWaiting.store(false);
      if (reportErrors.load()) Debug::Log("'" + path + "': the lines that waited for the disk are written");
    }
  }

  // Writes `lines` (whole lines) after the file's last whole line; returns how many bytes of
  // them are on the disk as whole lines. A write that stops inside a line has that part of it cut
  // off again, so the file never holds a torn line between whole ones.
  std::size_t WriteLines(std::string_view lines) {
    std::size_t done = 0;
    while (done < lines.size()) {
      const ssize_t written = ::write(fd, lines.data() + done, lines.size() - done);
      if (written < 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        const std::size_t lineEnd = lines.substr(0, done).rfind('\n');
        const std::size_t whole = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
        if (whole < done) {
          // Cut the torn piece; on a file that cannot be cut (a device) nothing was torn anyway.
          if (::ftruncate(fd, end + static_cast<off_t>(whole)) == 0) {
            ::lseek(fd, end + static_cast<off_t>(whole), SEEK_SET);
          }
        }
        end += static_cast<off_t>(whole);
        Fail("cannot write '" + path + "': " + ErrnoText(error) + "; the lines wait in memory for another try");
        return whole;
      }
      done += static_cast<std::size_t>(written);
    }
    end += static_cast<off_t>(done);
    return done;
  }

  void Keep(std::string_view lines) {
    if (waiting.size() + lines.size() > kMaxWaitingBytes) {
      if (!droppedReported && reportErrors.load()) {
        Debug::LogError("'" + path + "': the disk stays full; lines beyond " + std::to_string(kMaxWaitingBytes) +
                        " waiting bytes are lost");
      }
      droppedReported = true;
      return;
    }
    waiting.append(lines);
    hasWaiting.store(true);
  }

  // `syncHere`: nobody waits for this close, so the sync runs at once in the same job (a job of
  // its own would come after whatever was queued behind the close, such as a wait for it).
  void CloseFile(Sync sync, bool syncHere = false) {
    if (fd < 0) return;
    if (!waiting.empty()) {
      waiting.erase(0, WriteLines(waiting));
      if (!waiting.empty()) {
        const std::string lost = "'" + path + "': " + std::to_string(waiting.size()) +
                                 " bytes of lines could not be written before the file was closed and are lost";
        if (reportErrors.load()) Debug::LogError(lost);
        waiting.clear();
      }
    }
    // The sync waits for the disk itself: it runs as a job of its own, after the closer has
    // stopped waiting, on a copy of the descriptor that outlives the close.
    const int copy = sync == Sync::InBackground ? ::dup(fd) : -1;
    if (::close(fd) != 0) Fail("cannot close '" + path + "': " + ErrnoText(errno));
    fd = -1;
    if (copy >= 0 && syncHere) {
      SyncAndClose(copy, path, reportErrors.load());
    } else if (copy >= 0) {
      WriterThread::Instance().Post(
          [copy, path = path, report = reportErrors.load()] { SyncAndClose(copy, path, report); });
    }
  }

  static void SyncAndClose(int copy, const std::string& path, bool report) {
    if (::fsync(copy) != 0) {
      if (report) Debug::LogError("cannot sync '" + path + "': " + ErrnoText(errno));
    } else {
      std::function<void(const std::string&)> hook;
      {
        std::lock_guard lock(syncHookMutex);
        hook = afterSyncHook;
      }
      if (hook) hook(path);
    }
    ::close(copy);
  }
};

LineWriter& LineWriter::operator=(LineWriter&& other) noexcept {
  if (this != &other) {
    Close();
    channel_ = std::move(other.channel_);
    buffer_ = std::move(other.buffer_);
    path_ = std::move(other.path_);
    closedStatus_ = std::move(other.closedStatus_);
    reportErrors_ = other.reportErrors_;
  }
  return *this;
}

LineWriter::~LineWriter() { Close(); }

Status LineWriter::Open(const std::filesystem::path& file, Mode mode, bool* exists, std::string_view firstLine) {
  Close();
  if (exists) *exists = false;
  std::string first;
  if (!firstLine.empty()) {
    first.assign(firstLine);
    first += '\n';
  }
  int fd = -1;
  int error = 0;
  if (mode == Mode::CreateNew && !first.empty()) {
    fd = CreateWithFirstLine(file, first, error);
  } else {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    switch (mode) {
      case Mode::Replace:
        flags |= O_TRUNC;
        break;
      case Mode::Append:
        flags |= O_APPEND;
        break;
      case Mode::CreateNew:
        flags |= O_EXCL;
        break;
    }
    fd = ::open(file.c_str(), flags, 0666);
    if (fd < 0) {
      error = errno;
    } else if (!WriteFully(fd, first)) {
      error = errno;
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    if (exists) *exists = mode == Mode::CreateNew && error == EEXIST;
    return Status::Error("cannot open '" + file.generic_string() + "': " + ErrnoText(error));
  }
  channel_ = std::make_shared<Channel>();
  channel_->fd = fd;
  channel_->path = file.generic_string();
  channel_->reportErrors.store(reportErrors_);
  const off_t end = ::lseek(fd, 0, SEEK_END);
  channel_->end = end < 0 ? 0 : end;
  closedStatus_ = Status::Ok();
  path_ = channel_->path;
  buffer_.clear();
  return Status::Ok();
}

void LineWriter::WriteLine(std::string_view line) {
  if (!channel_) return;
  buffer_.append(line);
  buffer_ += '\n';
}

void LineWriter::Flush() {
  if (!channel_) return;
  // With nothing new, a flush still gives lines that wait after a failed write another try.
  if (buffer_.empty() && !channel_->hasWaiting.load()) return;
  WriterThread::Instance().Post([channel = channel_, chunk = std::move(buffer_)] { channel->Write(chunk); });
  buffer_ = std::string();
}

Status LineWriter::Close(Sync sync) {
  if (!channel_) return closedStatus_;
  Flush();
  auto closed = std::make_shared<std::promise<void>>();
  std::future<void> done = closed->get_future();
  WriterThread::Instance().Post([channel = channel_, closed, sync] {
    channel->CloseFile(sync);
    closed->set_value();
  });
  done.wait();
  closedStatus_ = status();
  channel_.reset();
  StorageSync::Request();
  return closedStatus_;
}

void LineWriter::CloseInBackground(Sync sync) {
  if (!channel_) return;
  Flush();
  WriterThread::Instance().Post([channel = channel_, sync] { channel->CloseFile(sync, true); });
  closedStatus_ = status();
  channel_.reset();
  StorageSync::Request();
}

Status LineWriter::status() const {
  if (!channel_) return closedStatus_;
  std::lock_guard lock(channel_->mutex);
  return channel_->status;
}

void LineWriter::SetReportErrors(bool report) {
  reportErrors_ = report;
  if (channel_) channel_->reportErrors.store(report);
}

void LineWriter::SetWriteDelay(std::chrono::microseconds delay) { writeDelayMicros.store(delay.count()); }

void LineWriter::SetBeforeWriteHook(std::function<void()> hook) {
  std::lock_guard lock(hookMutex);
  beforeWriteHook = std::move(hook);
}

void LineWriter::SetAfterSyncHook(std::function<void(const std::string& path)> hook) {
  std::lock_guard lock(syncHookMutex);
  afterSyncHook = std::move(hook);
}

}  // namespace engine
