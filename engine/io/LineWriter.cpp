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

}  // namespace

// The open file, shared by the writer and the jobs it has queued; only the background thread
// touches fd after Open.
struct LineWriter::Channel {
  int fd = -1;
  std::string path;
  std::atomic<bool> reportErrors{true};
  mutable std::mutex mutex;
  Status status;  // guarded by mutex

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
    const char* data = chunk.data();
    std::size_t size = chunk.size();
    while (size > 0) {
      const ssize_t written = ::write(fd, data, size);
      if (written < 0) {
        if (errno == EINTR) continue;
        Fail("cannot write '" + path + "': " + ErrnoText(errno));
        return;  // the rest of this chunk is lost; later chunks are tried again
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
  }

  void CloseFile() {
    if (fd >= 0 && ::close(fd) != 0) Fail("cannot close '" + path + "': " + ErrnoText(errno));
    fd = -1;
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

Status LineWriter::Open(const std::filesystem::path& file, Mode mode, bool* exists) {
  Close();
  if (exists) *exists = false;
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
  const int fd = ::open(file.c_str(), flags, 0666);
  if (fd < 0) {
    const int error = errno;
    if (exists) *exists = mode == Mode::CreateNew && error == EEXIST;
    return Status::Error("cannot open '" + file.generic_string() + "': " + ErrnoText(error));
  }
  channel_ = std::make_shared<Channel>();
  channel_->fd = fd;
  channel_->path = file.generic_string();
  channel_->reportErrors.store(reportErrors_);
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
  if (!channel_ || buffer_.empty()) return;
  WriterThread::Instance().Post([channel = channel_, chunk = std::move(buffer_)] { channel->Write(chunk); });
  buffer_ = std::string();
}

Status LineWriter::Close() {
  if (!channel_) return closedStatus_;
  Flush();
  auto closed = std::make_shared<std::promise<void>>();
  std::future<void> done = closed->get_future();
  WriterThread::Instance().Post([channel = channel_, closed] {
    channel->CloseFile();
    closed->set_value();
  });
  done.wait();
  closedStatus_ = status();
  channel_.reset();
  return closedStatus_;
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

}  // namespace engine
