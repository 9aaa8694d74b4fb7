/*
 * Keeps upload rows in one SQLite table over a single connection. Open makes that connection and
 * the table, so it must succeed before a row is added or read. Both queries start from the shared
 * column list and go through Select, which turns result rows into records; Add prepares its own
 * insert. A failed SQLite call comes back as an error naming the file and the connection's latest
 * message.
 */
#include "tools/collector/SqliteUploadIndex.h"

#include <sqlite3.h>

#include <memory>

namespace plateful::collector {
namespace {

// An existing table is left as it is, so a column changed here does not reach index files made
// earlier.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS uploads ("
    " id INTEGER PRIMARY KEY,"
    " player_id TEXT NOT NULL,"
    " build_version TEXT NOT NULL,"
    " gamestate TEXT NOT NULL,"
    " received_millis INTEGER NOT NULL,"
    " bytes INTEGER NOT NULL,"
    " sha256 TEXT NOT NULL UNIQUE,"
    " peer TEXT NOT NULL,"
    " archive_key TEXT NOT NULL)";

// The order of these columns is the order Select reads by number, 0 to 7; change both together.
constexpr const char* kColumns =
    "SELECT player_id, build_version, gamestate, received_millis, bytes, sha256, peer, archive_key FROM uploads";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The text is fetched before its length, because fetching may convert the value and change its
// byte count. NULL becomes an empty string.
std::string Column(sqlite3_stmt* s, int i) {
  const unsigned char* text = sqlite3_column_text(s, i);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, i)))
              : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call. Parameters
// count from 1, while result columns count from 0.
void Bind(sqlite3_stmt* s, int i, const std::string& text) {
  sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteUploadIndex::SqliteUploadIndex(std::filesystem::path file) : file_(std::move(file)) {}

SqliteUploadIndex::~SqliteUploadIndex() {
  // A failed sqlite3_open_v2 usually still leaves a handle, which supplies the error message and
  // has to be closed too.
  if (db_) sqlite3_close(db_);
}

engine::Status SqliteUploadIndex::Error(const std::string& what) const {
  return engine::Status::Error(what + " in " + file_.string() + ": " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

engine::Status SqliteUploadIndex::Open() {
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    return Error("cannot open the index");
  }
  sqlite3_busy_timeout(db_, 5000);  // an export may read while the server writes
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return Error("cannot make the table");
  return engine::Status::Ok();
}

// The SQL must hold the parameter ?1 exactly when sha256 is not null.
engine::Result<std::vector<UploadRecord>> SqliteUploadIndex::Select(const char* sql, const std::string* sha256) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) {
    return engine::Result<std::vector<UploadRecord>>::Error(Error("cannot read the index").message());
  }
  Statement s(raw);
  if (sha256) Bind(raw, 1, *sha256);
  std::vector<UploadRecord> rows;
  int step;
  while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
    UploadRecord r;
    r.playerId = Column(raw, 0);
    r.buildVersion = Column(raw, 1);
    r.gamestate = Column(raw, 2);
    r.receivedMillis = sqlite3_column_int64(raw, 3);
    r.bytes = static_cast<std::uint64_t>(sqlite3_column_int64(raw, 4));
    r.sha256 = Column(raw, 5);
    r.peer = Column(raw, 6);
    r.archiveKey = Column(raw, 7);
    rows.push_back(std::move(r));
  }
  // The loop also ends on an error; the rows read so far are then dropped rather than returned as
  // a complete list.
  if (step != SQLITE_DONE)
    return engine::Result<std::vector<UploadRecord>>::Error(Error("cannot read the index").message());
  return rows;
}

engine::Result<std::optional<UploadRecord>> SqliteUploadIndex::FindBySha256(const std::string& sha256) {
  const std::string sql = std::string(kColumns) + " WHERE sha256 = ?1";
  engine::Result<std::vector<UploadRecord>> rows = Select(sql.c_str(), &sha256);
  if (!rows) return engine::Result<std::optional<UploadRecord>>::Error(rows.message());
  // No row is a successful, empty answer, distinct from a failed query. The UNIQUE hash means
  // there is at most one row to take.
  if (rows.value().empty()) return std::optional<UploadRecord>();
  return std::optional<UploadRecord>(rows.value().front());
}

engine::Status SqliteUploadIndex::Add(const UploadRecord& r) {
  sqlite3_stmt* raw = nullptr;
  const char* sql =
      "INSERT INTO uploads (player_id, build_version, gamestate, received_millis, bytes, sha256, peer, archive_key)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) return Error("cannot add to the index");
  Statement s(raw);
  Bind(raw, 1, r.playerId);
  Bind(raw, 2, r.buildVersion);
  Bind(raw, 3, r.gamestate);
  sqlite3_bind_int64(raw, 4, r.receivedMillis);
  sqlite3_bind_int64(raw, 5, static_cast<sqlite3_int64>(r.bytes));
  Bind(raw, 6, r.sha256);
  Bind(raw, 7, r.peer);
  Bind(raw, 8, r.archiveKey);
  // An insert yields no rows, so one step finishes it. A hash already in the table breaks the
  // UNIQUE rule and ends here as an error.
  if (sqlite3_step(raw) != SQLITE_DONE) return Error("cannot add to the index");
  return engine::Status::Ok();
}

engine::Result<std::vector<UploadRecord>> SqliteUploadIndex::All() {
  const std::string sql = std::string(kColumns) + " ORDER BY id";
  return Select(sql.c_str(), nullptr);
}

}  // namespace plateful::collector
