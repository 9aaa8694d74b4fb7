#pragma once
// Files and folders: whole-file reads and crash-safe whole-file writes, line reads, listings,
// deletion. Every failure comes back as a Status or Result with a readable text; nothing throws.
// Paths returned by the listings use "/" as separator.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"
#include "engine/io/Status.h"

namespace engine {

class Files {
 public:
  // Creates `folder` and any missing parents; ok when it already exists as a folder.
  static Status CreateFolders(const std::filesystem::path& folder);

  // Replaces the whole file so that a crash, a power cut or a full disk leaves either the old
  // content or the new one, never a mix: the text goes to a temporary file, is synced to the
  // disk and then renamed over `file`. On failure the temporary file is removed and the old file
  // is untouched. The folder must exist.
  // The temporary file lies in `tempFolder`, or in the file's own folder when none is given or
  // when `tempFolder` is on another file system (a rename cannot cross one). Only a crash can
  // leave it behind, as a hidden ".<file name>.tmp<pid>.<n>".
  static Status WriteAllText(const std::filesystem::path& file, std::string_view text,
                             const std::filesystem::path& tempFolder = {});

  static Result<std::string> ReadAllText(const std::filesystem::path& file);
  // The lines of a text file without their line ends ("\n" or "\r\n"). A last line without a
  // line end counts; the empty text after a final line end does not.
  static Result<std::vector<std::string>> ReadLines(const std::filesystem::path& file);

  // Files in `folder` whose names match `pattern` ("*" any run of characters, "?" one
  // character; case-sensitive), sorted by name. With `recursive`, the files of each subfolder
  // (subfolders sorted by name, recursively) come before the folder's own files. A missing or
  // unreadable folder gives an empty list.
  static std::vector<std::string> ListFiles(const std::filesystem::path& folder, std::string_view pattern = "*",
                                            bool recursive = false);
  // The direct subfolders of `folder`, sorted by name; empty when it is missing.
  static std::vector<std::string> ListFolders(const std::filesystem::path& folder);

  // Removes one file (not a folder); an error when there is no such file.
  static Status Delete(const std::filesystem::path& file);
  static bool FileExists(const std::filesystem::path& file);
  static bool FolderExists(const std::filesystem::path& folder);
  static Result<std::uint64_t> Size(const std::filesystem::path& file);

  static bool MatchesPattern(std::string_view name, std::string_view pattern);

  // Test hook: while set, every WriteAllText writes at most this many bytes of the new content
  // and then fails as a full disk would. Affects every thread; reset with std::nullopt.
  static void InjectWriteFault(std::optional<std::size_t> failAfterBytes);
  // Test hook: while set, every WriteAllText stops just before its rename as if the program had
  // died there: it fails and leaves its temporary file. Affects every thread.
  static void InjectCrashBeforeRename(bool crash);
  // Benchmark and test hook: every WriteAllText sleeps this long before each of its syncs (a slow
  // disk). Affects every thread; zero turns it off.
  static void SetSyncDelay(std::chrono::microseconds delay);
};

}  // namespace engine
