/*
 * Finds the players below the given paths and hands each to the caller with game state, id and
 * logs sorted oldest first. ReadPath recognises the layout of a path and passes it to ReadArchives
 * or ReadDataFolder. Both gather logs in a PlayerLogs, which keeps one copy per log name, and end
 * in Deliver. A log is delivered as a function that opens it, not as text: the caller then pulls
 * lines from a FileLines or a ZipLines without needing to know which.
 */
#include "tools/logs/StudyReader.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace plateful::logs {

namespace fs = std::filesystem;

namespace {

class FileLines final : public LineSource {
 public:
  explicit FileLines(const std::string& path) : in_(path, std::ios::binary) {}
  bool Next(std::string& line, bool& ended) override {
    if (!std::getline(in_, line)) return false;
    // getline meets the end of the file only when the last line has no line feed. "a\nb" gives "a"
    // with ended true and "b" with ended false; "a\n" gives just "a".
    ended = !in_.eof();
    return true;
  }

 private:
  std::ifstream in_;
};

// One open archive, shared by the line sources of its entries.
class Archive {
 public:
  explicit Archive(const std::string& path) : path_(path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
  }
  ~Archive() {
    // Discarding closes the archive without writing anything back.
    if (zip_) zip_discard(zip_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  zip_t* zip() const { return zip_; }
  const std::string& path() const { return path_; }

  std::optional<std::string> ReadAll(zip_int64_t index) const {
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[16384];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    zip_fclose(file);
    // A negative count is a read error; the part read so far is dropped so that no cut-off text
    // passes for the whole.
    if (n < 0) return std::nullopt;
    return text;
  }

 private:
  std::string path_;
  zip_t* zip_ = nullptr;
};

// Reads one archive entry block by block and cuts it into lines, with the same results for `ended`
// as FileLines. It shares ownership of the archive, which must stay open as long as the entry is
// read.
class ZipLines final : public LineSource {
 public:
  ZipLines(std::shared_ptr<Archive> archive, zip_uint64_t index) : archive_(std::move(archive)) {
    file_ = zip_fopen_index(archive_->zip(), index, 0);
  }
  ~ZipLines() override {
    // The entry is closed here, in the destructor's body, before the archive_ member lets go of
    // the archive it belongs to.
    if (file_) zip_fclose(file_);
  }
  ZipLines(const ZipLines&) = delete;
  ZipLines& operator=(const ZipLines&) = delete;

  bool Next(std::string& line, bool& ended) override {
    line.clear();
    while (file_) {
      if (at_ == size_) {
        const zip_int64_t n = zip_fread(file_, buffer_, sizeof buffer_);
        // The end of the entry and a read error both end the lines; text gathered before that is
        // still returned below, with ended false.
        if (n <= 0) break;
        at_ = 0;
        size_ = static_cast<std::size_t>(n);
      }
      const char* start = buffer_ + at_;
      const void* feed = std::memchr(start, '\n', size_ - at_);
      if (feed) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
        line.append(start, length);
        // Steps over the line feed too, which is not part of the returned line.
        at_ += length + 1;
        ended = true;
        return true;
      }
      // No line feed in the rest of the block: keep this part and go on in the next one. A block
      // ending in "ab" followed by "c\n" gives the single line "abc".
      line.append(start, size_ - at_);
      at_ = size_;
      pending_ = true;
    }
    ended = false;
    // pending_ can still be set from an earlier line that spanned two blocks, so the test for an
    // empty line is what prevents an extra line at the end.
    const bool any = pending_ && !line.empty();
    pending_ = false;
    return any;
  }

 private:
  std::shared_ptr<Archive> archive_;
  zip_file_t* file_ = nullptr;
  char buffer_[65536];
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  bool pending_ = false;
};

// "log/<Screen>/<millis>.log" → "<Screen>/<millis>.log"; empty for any other entry.
std::string LogEntryName(std::string_view entry) {
  // "log/" and ".log" take 8 characters, so 9 is the least that leaves something between them. The
  // length test also has to come before the substr that counts back from the end.
  if (entry.substr(0, 4) != "log/" || entry.size() < 9 || entry.substr(entry.size() - 4) != ".log") return {};
  const std::string_view rest = entry.substr(4);
  const std::size_t slash = rest.find('/');
  // Exactly one slash, and not in first place, may follow "log/": "log/a.log" and "log/a/b/1.log"
  // are both refused.
  if (slash == std::string_view::npos || slash == 0 || rest.find('/', slash + 1) != std::string_view::npos) return {};
  return std::string(rest);
}

// "<millis>.log" of a log name as a number, for ordering; 0 when it is not one.
int64_t MillisOf(const std::string& name) {
  const std::size_t slash = name.find('/');
  try {
    // stoll stops at the dot, so "NameTheFood/1500.log" gives 1500. Without a slash, npos + 1 is 0
    // and the whole name is read. Text without a leading number, or one out of range, throws and
    // becomes 0.
    return std::stoll(name.substr(slash + 1));
  } catch (...) {
    return 0;
  }
}

void SortOldestFirst(std::vector<PlayerLog>& logs) {
  std::stable_sort(logs.begin(), logs.end(), [](const PlayerLog& a, const PlayerLog& b) {
    const int64_t ma = MillisOf(a.name), mb = MillisOf(b.name);
    // Equal times fall back to the name, so the order does not depend on where the logs were
    // found.
    return ma != mb ? ma < mb : a.name < b.name;
  });
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The "playerId" of a game state text; empty when it has none.
std::string PlayerIdOf(const std::optional<std::string>& gamestate) {
  if (!gamestate) return {};
  // Searches the text without parsing it and takes the first match: {"playerId": "p7"} gives p7.
  // Escapes inside the id are not decoded.
  const std::size_t key = gamestate->find("\"playerId\"");
  if (key == std::string::npos) return {};
  const std::size_t open = gamestate->find('"', gamestate->find(':', key) + 1);
  if (open == std::string::npos) return {};
  const std::size_t close = gamestate->find('"', open + 1);
  return close == std::string::npos ? std::string() : gamestate->substr(open + 1, close - open - 1);
}

// Directory iteration has no fixed order, so the sort makes runs repeatable. A folder that cannot
// be opened gives an empty list.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// One player's logs gathered from folders and archives: of two copies of a log (one packed
// while its screen was still open) the longer one is the whole one and is kept.
class PlayerLogs {
 public:
  void Offer(const std::string& name, std::uintmax_t size, std::string shown,
             std::function<std::unique_ptr<LineSource>()> open) {
    auto [it, fresh] = logs_.try_emplace(name);
    // A copy replaces the stored one only when it is larger; between equal sizes the first offered
    // stays. The size, shown path and opener change together so that they describe the same copy.
    if (fresh || size > it->second.size) it->second = {size, std::move(shown), std::move(open)};
  }

  // Every log of `archive`, and its game state when it holds the newest log so far.
  void AddArchive(const fs::path& zipPath, PlayerData& data, const StudyReader::ProblemCallback& problem) {
    auto archive = std::make_shared<Archive>(zipPath.string());
    if (!archive->zip()) {
      problem(zipPath.string() + ": not a readable zip archive");
      return;
    }
    const zip_int64_t count = zip_get_num_entries(archive->zip(), 0);
    int64_t archiveNewest = 0;
    zip_int64_t gamestateIndex = -1;
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t stat;
      if (zip_stat_index(archive->zip(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !stat.name) continue;
      const std::string entry = stat.name;
      if (entry == "gamestate.json") gamestateIndex = i;
      if (entry == "autoplay.json") data.autoplay = true;
      const std::string name = LogEntryName(entry);
      if (name.empty()) continue;
      archiveNewest = std::max(archiveNewest, MillisOf(name));
      const auto index = static_cast<zip_uint64_t>(i);
      // The opener captures the shared archive, so the archive stays open after this method
      // returns, for as long as an opener or a line source from it exists.
      Offer(name, stat.size, archive->path() + "!" + entry,
            [archive, index] { return std::make_unique<ZipLines>(archive, index); });
    }
    // newestArchiveLog_ starts at -1, so even an archive without logs (0) can supply a state. With
    // states in archives whose newest logs are 500 and then 300, the one from 500 stays; on a tie
    // the later archive wins.
    if (gamestateIndex >= 0 && archiveNewest >= newestArchiveLog_) {
      newestArchiveLog_ = archiveNewest;
      data.gamestate = archive->ReadAll(gamestateIndex);
    }
  }

  // Every log below a data/ folder's log/ folder.
  void AddLogFolder(const fs::path& logFolder) {
    std::error_code error;
    for (const auto& screen : fs::directory_iterator(logFolder, error)) {
      if (!screen.is_directory()) continue;
      for (const auto& file : fs::directory_iterator(screen.path(), error)) {
        if (!file.is_regular_file() || file.path().extension() != ".log") continue;
        const std::string path = file.path().string();
        Offer(screen.path().filename().string() + "/" + file.path().filename().string(), file.file_size(error), path,
              [path] { return std::make_unique<FileLines>(path); });
      }
    }
  }

  // Empties logs_ into `data`. The screen is the part of the name before the slash.
  void MoveInto(PlayerData& data) {
    for (auto& [name, log] : logs_) {
      data.logs.push_back({name, name.substr(0, name.find('/')), std::move(log.shown), std::move(log.open)});
    }
    logs_.clear();
    SortOldestFirst(data.logs);
  }

 private:
  struct Copy {
    std::uintmax_t size = 0;
    std::string shown;
    std::function<std::unique_ptr<LineSource>()> open;
  };
  std::map<std::string, Copy> logs_;
  int64_t newestArchiveLog_ = -1;
};

void Deliver(PlayerData& data, PlayerLogs& logs, const std::string& folderId,
             const StudyReader::PlayerCallback& player) {
  logs.MoveInto(data);
  data.playerId = PlayerIdOf(data.gamestate);
  // The id in the game state comes first; the name of the folder or archive serves only when there
  // is none.
  if (data.playerId.empty()) data.playerId = folderId;
  player(data);
}

// A player's archives (the collector's folder of one player, or one upload archive).
void ReadArchives(const std::vector<fs::path>& zips, const std::string& origin, const std::string& folderId,
                  const StudyReader::PlayerCallback& player, const StudyReader::ProblemCallback& problem) {
  PlayerData data;
  data.origin = origin;
  PlayerLogs logs;
  // All archives of the list count as one player's. An empty list still delivers a player, without
  // logs.
  for (const fs::path& zip : zips) logs.AddArchive(zip, data, problem);
  Deliver(data, logs, folderId, player);
}

// `folder` is a data/ folder: gamestate.json and log/<Screen>/<millis>.log. In the persistent
// folder above it, archives not yet sent lie in upload<id>/: the current player's hold logs the
// device no longer has; an earlier player's (a "New player" on a shared device) are that player's.
void ReadDataFolder(const fs::path& folder, const std::string& folderId, const StudyReader::PlayerCallback& player,
                    const StudyReader::ProblemCallback& problem) {
  PlayerData data;
  data.origin = folder.string();
  data.gamestate = ReadFile(folder / "gamestate.json");
  // Taken before any archive is read, because AddArchive may replace data.gamestate with a packed
  // state.
  const std::string currentId = PlayerIdOf(data.gamestate);
  PlayerLogs logs;
  std::vector<std::pair<std::string, std::vector<fs::path>>> earlier;
  // Only a folder named data has the persistent folder as its parent; beside any other name,
  // upload folders are not looked for.
  if (folder.filename() == "data") {
    for (const fs::path& entry : SortedEntries(folder.parent_path())) {
      const std::string name = entry.filename().string();
      if (!fs::is_directory(entry) || name.rfind("upload", 0) != 0) continue;
      std::vector<fs::path> zips;
      for (const fs::path& file : SortedEntries(entry)) {
        if (file.extension() == ".zip") zips.push_back(file);
      }
      // "upload" is 6 characters long, so "upload42" gives the id 42.
      const std::string id = name.substr(6);
      if (id == currentId) {
        for (const fs::path& zip : zips) logs.AddArchive(zip, data, problem);
      } else if (!zips.empty()) {
        earlier.emplace_back(id, std::move(zips));
      }
    }
  }
  // Comes after the archives, so for two copies of equal size the archived one is kept, and a
  // longer one on the device replaces it.
  logs.AddLogFolder(folder / "log");
  // The device's own game state is newer than any it packed.
  if (std::optional<std::string> state = ReadFile(folder / "gamestate.json")) data.gamestate = std::move(state);
  data.autoplay = data.autoplay || fs::exists(folder / "autoplay.json");
  Deliver(data, logs, folderId, player);
  // Earlier players follow as separate players, each with its own PlayerLogs, so their logs do not
  // mix with the current player's.
  for (const auto& [id, zips] : earlier) {
    ReadArchives(zips, (folder.parent_path() / ("upload" + id)).string(), id, player, problem);
  }
}

// Either one is enough: logs without a game state are still read, and so is a state without logs.
bool IsDataFolder(const fs::path& folder) {
  return fs::is_regular_file(folder / "gamestate.json") || fs::is_directory(folder / "log");
}

// Tries the layouts from the most specific to a plain folder, and the first match ends the search
// in that branch. `depth` is 0 for a path the caller named and grows by one for each folder
// entered.
void ReadPath(const fs::path& path, int depth, const StudyReader::PlayerCallback& player,
              const StudyReader::ProblemCallback& problem) {
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    if (path.extension() == ".zip") {
      ReadArchives({path}, path.string(), path.stem().string(), player, problem);
    } else if (depth == 0) {
      // Reported only for a file the caller named; other files met while walking through folders
      // are passed over silently.
      problem(path.string() + ": neither a data folder, an upload archive nor a collector's storage folder");
    }
    return;
  }
  if (!fs::is_directory(path, error)) {
    problem(path.string() + ": no such file or folder");
    return;
  }
  if (fs::is_directory(path / "archives")) {
    for (const fs::path& folder : SortedEntries(path / "archives")) {
      if (!fs::is_directory(folder)) continue;
      std::vector<fs::path> zips;
      for (const fs::path& file : SortedEntries(folder)) {
        if (file.extension() == ".zip") zips.push_back(file);
      }
      // One folder below archives/ is one player, so its archives are merged. A zip file found
      // elsewhere on the walk is a player by itself.
      ReadArchives(zips, folder.string(), folder.filename().string(), player, problem);
    }
    return;
  }
  // The persistent folder holds data/; the folder's own name names a player without an id.
  if (IsDataFolder(path / "data")) return ReadDataFolder(path / "data", path.filename().string(), player, problem);
  if (IsDataFolder(path)) {
    // The name "data" would say nothing about the player, so the folder above it supplies the id.
    const std::string id =
        path.filename() == "data" ? path.parent_path().filename().string() : path.filename().string();
    return ReadDataFolder(path, id, player, problem);
  }
  // Entries at depth 3 are still tested against the layouts above but not searched further, which
  // bounds the walk.
  if (depth >= 3) return;
  for (const fs::path& entry : SortedEntries(path)) ReadPath(entry, depth + 1, player, problem);
}

}  // namespace

void StudyReader::ForEachPlayer(const std::vector<std::string>& paths, const PlayerCallback& player,
                                const ProblemCallback& problem) {
  for (const std::string& path : paths) {
    fs::path normal = fs::path(path).lexically_normal();
    // With a trailing slash the last component is empty, and the folder's name, which may become
    // the player's id, would be lost.
    if (normal.filename().empty()) normal = normal.parent_path();  // "folder/"
    ReadPath(normal, 0, player, problem);
  }
}

}  // namespace plateful::logs
