/*
 * Does file work through POSIX calls and the error-code forms of std::filesystem, turning failures
 * into messages that name the path. A whole-file write goes through a fixed chain: write a
 * temporary file, sync it, name it, rename it over the target, sync the folder. The listings share
 * one sorted directory scan and one pattern matcher. The test hooks are process-wide atomics that
 * WriteAllText reads as it runs, so a hook set on one thread also acts on writes made by another.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The largest size stands for "no fault", because 0 is a real setting: fail before a single byte
// is written.
constexpr std::size_t kNoFault = static_cast<std::size_t>(-1);
std::atomic<std::size_t> injectedFaultAfter{kNoFault};
std::atomic<unsigned> tempCounter{0};
std::atomic<bool> injectedCrashBeforeRename{false};
std::atomic<std::int64_t> syncDelayMicros{0};

void SimulateSlowSync() {
  const std::int64_t delay = syncDelayMicros.load();
  if (delay > 0) std::this_thread::sleep_for(std::chrono::microseconds(delay));
}

// strerror is not safe on two threads at once; the category's message is.
std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::string Quoted(const fs::path& path) {
  std::string quoted(1, '\'');
  quoted += path.generic_string();
  quoted += '\'';
  return quoted;
}

// Writes all of `data` to `fd`, retrying short writes; returns 0 or the errno of the failure.
int WriteFully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      // An interrupted call wrote nothing, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    // With 10 bytes to write and a call that takes 6, the next round starts at byte 6 with 4 left.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Makes the rename itself durable. Not every file system can sync a folder; that is no error.
void SyncFolder(const fs::path& folder) {
  // The parent path of a bare file name is empty and means the working directory.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SimulateSlowSync();
  ::fsync(fd);
  ::close(fd);
}

// Whether a file in `a` can be renamed into `b`: both folders on one file system.
bool SameFileSystem(const fs::path& a, const fs::path& b) {
  // False as well when either folder cannot be examined, so a missing temporary folder makes
  // WriteAllText fall back to the file's own folder.
  struct stat infoA = {};
  struct stat infoB = {};
  return ::stat(a.empty() ? "." : a.c_str(), &infoA) == 0 && ::stat(b.empty() ? "." : b.c_str(), &infoB) == 0 &&
         infoA.st_dev == infoB.st_dev;
}

// The whole name has to match. For "a.b.log" and "*.log" the star first takes nothing, then "a";
// the "." fits, but "b" is not "l", so the star grows to "a." and then "a.b", after which ".log"
// fits to the end.
bool MatchFrom(std::string_view name, std::string_view pattern) {
  // Iterative glob match with backtracking to the last "*".
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Goes back to just after the star and lets it take one more character of the name.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Whatever is left of the pattern after trailing stars still needs a character, so "a?" does not
  // match "a".
  return p == pattern.size();
}

// Gives either the subfolders or the regular files; other kinds, such as sockets, appear in
// neither list. Links are judged by their target, so a link to a folder counts as a folder.
std::vector<fs::path> SortedEntries(const fs::path& folder, bool folders) {
  std::vector<fs::path> entries;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return entries;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    // A scan that fails partway returns the entries gathered so far, with no sign of the failure.
    if (error) break;
    std::error_code typeError;
    const bool isFolder = it->is_directory(typeError);
    if (typeError) continue;
    if (isFolder == folders && (folders || it->is_regular_file(typeError))) {
      entries.push_back(it->path());
    }
  }
  // The system hands out directory entries in no fixed order; sorting makes the listings
  // repeatable.
  std::sort(entries.begin(), entries.end());
  return entries;
}

void ListInto(const fs::path& folder, std::string_view pattern, bool recursive, std::vector<std::string>& out) {
  if (recursive) {
    // The pattern is not applied to folder names: "*.log" still descends into "a" and gives
    // "a/x.log" before the folder's own "b.log".
    for (const fs::path& sub : SortedEntries(folder, true)) ListInto(sub, pattern, true, out);
  }
  for (const fs::path& file : SortedEntries(folder, false)) {
    if (MatchFrom(file.filename().string(), pattern)) out.push_back(file.generic_string());
  }
}

}  // namespace

Status Files::CreateFolders(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Status::Error("cannot create folder " + Quoted(folder) + ": " + error.message());
  // Checks the outcome itself, so ok means that a folder, or a link to one, is really there.
  if (!fs::is_directory(folder, error)) {
    return Status::Error("cannot create folder " + Quoted(folder) + ": a file of that name exists");
  }
  return Status::Ok();
}

Status Files::WriteAllText(const fs::path& file, std::string_view text, const fs::path& tempFolder) {
  const fs::path folder = file.parent_path();
  std::string tempName = ".";  // hidden, and never matches the file's own pattern
  tempName += file.filename().string();
  // The process id keeps two programs apart, the counter two calls in one program. For "save.json"
  // in process 812 with the counter at 3, the name is ".save.json.tmp812.3".
  tempName += ".tmp" + std::to_string(::getpid()) + "." + std::to_string(tempCounter.fetch_add(1));
  const bool elsewhere = !tempFolder.empty() && SameFileSystem(tempFolder, folder);
  const fs::path temp = (elsewhere ? tempFolder : folder) / tempName;
  // Takes the error number as an argument, so it is read before unlink can overwrite errno. While
  // the temporary file has no name yet, the unlink simply finds nothing.
  const auto fail = [&](const std::string& what, int error) {
    ::unlink(temp.c_str());
    return Status::Error("cannot write " + Quoted(file) + ": " + what + ": " + ErrnoText(error));
  };

  // The text goes into an unnamed file that gets the temporary name only once it is complete
  // and synced, so a crash while writing leaves nothing behind; where the file system makes no
  // unnamed files, the temporary name is made at once.
  int fd = ::open(temp.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  const bool unnamed = fd >= 0;
  // O_EXCL refuses a name already in use instead of writing into that file. If this open fails
  // too, its error is the one reported.
  if (!unnamed) fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    // Returns without `fail`, since a file found under the temporary name was not made by this
    // call and must not be removed.
    return Status::Error("cannot write " + Quoted(file) + ": " + ErrnoText(error));
  }
  const std::size_t faultAfter = injectedFaultAfter.load();
  const bool injected = faultAfter != kNoFault;
  // With a fault after 4 bytes and a text of 10, 4 bytes are written and the call fails. A limit
  // of 20 writes all 10 and still fails, because the next line sets ENOSPC whenever a fault is
  // injected.
  const std::size_t toWrite = injected ? std::min(faultAfter, text.size()) : text.size();
  int error = WriteFully(fd, text.data(), toWrite);
  if (error == 0 && injected) error = ENOSPC;
  if (error != 0) {
    ::close(fd);
    return fail("writing failed", error);
  }
  SimulateSlowSync();
  // Has to come before the rename; otherwise a power cut could leave the new name on content that
  // never reached the disk.
  if (::fsync(fd) != 0) {
    error = errno;
    ::close(fd);
    return fail("syncing failed", error);
  }
  if (unnamed) {
    // The unnamed file is reached through its descriptor's entry in /proc, which linkat follows to
    // the file itself. The descriptor must therefore stay open until the link is made.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      error = errno;
      ::close(fd);
      return fail("naming the temporary file failed", error);
    }
  }
  if (::close(fd) != 0) return fail("closing failed", errno);
  // Skips `fail` on purpose, so the finished temporary file stays behind as it would after a real
  // crash.
  if (injectedCrashBeforeRename.load()) {
    return Status::Error("cannot write " + Quoted(file) + ": stopped before the rename (test)");
  }
  // From here on readers opening the path get the new content; those that already had the old file
  // open keep reading the old one.
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail("replacing failed", errno);
  SyncFolder(folder);
  return Status::Ok();
}

Result<std::string> Files::ReadAllText(const fs::path& file) {
  const auto fail = [&](int error) {
    return Result<std::string>::Error("cannot read " + Quoted(file) + ": " + ErrnoText(error));
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat info {};
  // Linux lets a folder be opened for reading, so it is turned away here with a fitting error.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return fail(EISDIR);
  }
  std::string text;
  // The size is only a hint for the reservation. Files under /proc report 0 yet have content, so
  // the loop reads until the end instead of trusting it.
  if (info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return fail(error);
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

// "a\r\n\nb\n" gives "a", "" and "b": an empty line in the middle is kept, and the loop stops once
// nothing follows the last line end.
Result<std::vector<std::string>> Files::ReadLines(const fs::path& file) {
  Result<std::string> text = ReadAllText(file);
  if (!text) return Result<std::vector<std::string>>::Error(text.message());
  std::vector<std::string> lines;
  // The views point into `text`, which must outlive the loop; each line is copied as it is added.
  std::string_view rest = text.value();
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return lines;
}

std::vector<std::string> Files::ListFiles(const fs::path& folder, std::string_view pattern, bool recursive) {
  std::vector<std::string> out;
  ListInto(folder, pattern, recursive, out);
  return out;
}

std::vector<std::string> Files::ListFolders(const fs::path& folder) {
  std::vector<std::string> out;
  for (const fs::path& sub : SortedEntries(folder, true)) out.push_back(sub.generic_string());
  return out;
}

Status Files::Delete(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) {
    return Status::Error("cannot delete " + Quoted(file) + ": no such file");
  }
  // A link to a regular file passes the check above, and then the link goes, not its target. A
  // file that vanished in between makes remove return false, which also counts as a failure.
  if (!fs::remove(file, error) || error) {
    return Status::Error("cannot delete " + Quoted(file) + ": " + error.message());
  }
  return Status::Ok();
}

// Also false when the path cannot be examined, so false does not prove that nothing is there.
bool Files::FileExists(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

bool Files::FolderExists(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder, error);
}

Result<std::uint64_t> Files::Size(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return Result<std::uint64_t>::Error("cannot get the size of " + Quoted(file) + ": " + error.message());
  return static_cast<std::uint64_t>(size);
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern) { return MatchFrom(name, pattern); }

void Files::InjectWriteFault(std::optional<std::size_t> failAfterBytes) {
  injectedFaultAfter.store(failAfterBytes ? *failAfterBytes : kNoFault);
}

void Files::InjectCrashBeforeRename(bool crash) { injectedCrashBeforeRename.store(crash); }

// The delay applies to the file's sync and again to the folder's, so 5 ms adds at least 10 ms to a
// write that goes through both.
void Files::SetSyncDelay(std::chrono::microseconds delay) { syncDelayMicros.store(delay.count()); }

}  // namespace engine
