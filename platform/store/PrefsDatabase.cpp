/*
 * Wraps one SQLite connection to the preferences file, with SQLite's result codes turned into
 * DbStatus values. Open gives the connection, Problem then judges whether the file can serve as
 * the store, and Initialise lays out a file that is still empty. Upsert and Delete each keep a
 * prepared statement for reuse, so these live as long as the connection. StatusOf reads the
 * connection's last error, which ties it to the call that has just failed.
 */
#include "platform/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <spdlog/fmt/fmt.h>

#include <algorithm>

#include "platform/core/RegularFile.h"

namespace engine {

namespace {

// SQLite would open a FIFO (or its journal, when it looks for one to roll back) and wait on it
// for good. Something that is no regular file at these names is a damaged store.
std::string SpecialFileProblem(const std::string& path) {
  if (const std::string what = NotRegularFile(path); !what.empty()) return NotRegularFileReason(what);
  for (const char* suffix : {"-journal", "-wal", "-shm"})
    if (const std::string what = NotRegularFile(path + suffix); !what.empty())
      return fmt::format("its journal {}{} is {}, not a regular file", path, suffix, what);
  return {};
}

}  // namespace

// Returned by reference, so assigning to the result installs a hook for the whole process; while
// it is empty, InjectedFault answers SQLITE_OK.
StoreFaultHook& CurrentStoreFaultHook() {
  static StoreFaultHook hook;
  return hook;
}

int InjectedFault(StoreStep step) {
  const StoreFaultHook& hook = CurrentStoreFaultHook();
  return hook ? hook(step) : SQLITE_OK;
}

bool DbStatus::MeansDamage() const {
  // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path, Mode mode, StoreStep step,
                                                   DbStatus& status) {
  // Asked before the path is looked at, so an injected failure neither opens nor creates the file.
  if (int fault = InjectedFault(step); fault != SQLITE_OK) {
    status = {fault, sqlite3_errstr(fault)};
    return nullptr;
  }
  if (std::string problem = SpecialFileProblem(path); !problem.empty()) {
    // Reported as SQLITE_NOTADB so that MeansDamage() holds for it, as for a file with foreign
    // content.
    status = {SQLITE_NOTADB, std::move(problem)};
    return nullptr;
  }
  const int flags = mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still hand back a connection: its message belongs to it, so it is read
    // before the close, and the close is needed to free it.
    status = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close_v2(db);
    return nullptr;
  }
  // Another game reading the folder may hold a shared lock for a moment.
  sqlite3_busy_timeout(db, 2000);
  // SQLite reads the file lazily, so success here doesn't show that the content is a database;
  // Problem() finds that out.
  status = {};
  return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(db));
}

PrefsDatabase::~PrefsDatabase() {
  // Statements go before their connection, because sqlite3_close_v2 keeps a connection alive while
  // it has unfinalized statements. Finalizing null does nothing, so a statement never prepared is
  // fine.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_close_v2(db_);
}

// Call it before anything else uses the connection, since a later call can replace the message.
DbStatus PrefsDatabase::StatusOf(int code) const {
  // An injected code has no message of its own on the connection.
  if (sqlite3_errcode(db_) == code) return {code, sqlite3_errmsg(db_)};
  return {code, sqlite3_errstr(code)};
}

DbStatus PrefsDatabase::Exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  DbStatus status;
  if (rc != SQLITE_OK) status = {rc, message ? message : sqlite3_errstr(rc)};
  // sqlite3_exec allocates the message, so it is freed here, once the status has been filled;
  // freeing null is harmless.
  sqlite3_free(message);
  return status;
}

DbStatus PrefsDatabase::Prepare(sqlite3_stmt*& statement, const char* sql) {
  // Prepared on first use and kept. A failed prepare leaves null, so the next call tries again.
  if (statement) return {};
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return rc == SQLITE_OK ? DbStatus{} : StatusOf(rc);
}

DbStatus PrefsDatabase::QueryInt(const char* sql, std::int64_t& value) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    // A query without a row ends in SQLITE_DONE, which is returned as a failure and leaves `value`
    // unchanged.
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_int64(statement, 0);
      rc = SQLITE_OK;
    }
  }
  DbStatus status = rc == SQLITE_OK ? DbStatus{} : StatusOf(rc);
  sqlite3_finalize(statement);
  return status;
}

std::string PrefsDatabase::Problem() {
  // quick_check reads every page: garbage over the file, a text file or a torn page shows here.
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  std::string problem;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      if (!text || std::string(text) != "ok") {
        // The report runs over several lines; the log keeps one line per event.
        problem = fmt::format("quick_check: {}", text ? text : "?");
        std::replace(problem.begin(), problem.end(), '\n', ' ');
      }
    } else if (rc != SQLITE_DONE) {
      problem = StatusOf(rc).message;
    }
  } else {
    problem = StatusOf(rc).message;
  }
  sqlite3_finalize(check);
  // A file without pages has no id or table to check yet, so it passes as having no problem.
  if (!problem.empty() || IsEmpty()) return problem;

  std::int64_t applicationId = 0;
  if (DbStatus s = QueryInt("PRAGMA application_id", applicationId); !s.Ok()) return s.message;
  if (applicationId != kApplicationId)
    return fmt::format("another application's database, application id {:#x}", applicationId);

  // Our own mark with a table that is not ours would break every write later.
  sqlite3_stmt* info = nullptr;
  bool hasKey = false, hasValue = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info, nullptr) == SQLITE_OK) {
    while (sqlite3_step(info) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
      const std::string column = name ? name : "";
      if (column == "key" && sqlite3_column_int(info, 5) == 1) hasKey = true;
      if (column == "value") hasValue = true;
    }
  }
  sqlite3_finalize(info);
  if (!hasKey || !hasValue) return "no preferences table with key and value columns";
  return {};
}

bool PrefsDatabase::IsEmpty() {
  std::int64_t pages = 0;
  return QueryInt("PRAGMA page_count", pages).Ok() && pages == 0;
}

bool PrefsDatabase::IsReadOnly() { return sqlite3_db_readonly(db_, "main") == 1; }

bool PrefsDatabase::InTransaction() { return sqlite3_get_autocommit(db_) == 0; }

DbStatus PrefsDatabase::Initialise() {
  const std::string sql = fmt::format(
      "BEGIN IMMEDIATE;"
      "PRAGMA application_id = {};"
      "PRAGMA user_version = 1;"
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
      "COMMIT;",
      kApplicationId);
  DbStatus status = Exec(sql.c_str());
  // sqlite3_exec stops at the first failing statement, which can leave the transaction open.
  // `status` keeps the first error whatever the rollback returns.
  if (!status.Ok() && InTransaction()) Exec("ROLLBACK");
  return status;
}

// Appends to `rows` without clearing it; after a failure partway, the rows read so far remain.
DbStatus PrefsDatabase::ReadRows(std::vector<StoredRow>& rows) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &select, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    StoredRow row;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    row.key = key ? key : "";
    // An INTEGER column still accepts other types: the text "12" is stored as the integer 12, but
    // "abc" stays text and arrives with isInteger false.
    row.isInteger = sqlite3_column_type(select, 1) == SQLITE_INTEGER;
    if (row.isInteger) row.value = sqlite3_column_int64(select, 1);
    // Taken before sqlite3_column_text, whose conversion would make a later type query undefined.
    const int type = sqlite3_column_type(select, 1);
    if (type == SQLITE_BLOB) {
      row.text = fmt::format("a blob of {} bytes", sqlite3_column_bytes(select, 1));
    } else if (type == SQLITE_NULL) {
      row.text = "null";
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      row.text = text ? text : "";
    }
    rows.push_back(std::move(row));
    rc = SQLITE_OK;
  }
  DbStatus status = rc == SQLITE_DONE ? DbStatus{} : StatusOf(rc);
  sqlite3_finalize(select);
  return status;
}

DbStatus PrefsDatabase::StepWrite(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  DbStatus status = rc == SQLITE_DONE ? DbStatus{} : StatusOf(rc);
  // The reset makes the kept statement ready for its next run, and clearing the bindings drops the
  // copied key.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return status;
}

DbStatus PrefsDatabase::Upsert(const std::string& key, std::int64_t value) {
  DbStatus status = Prepare(upsert_,
                            "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  if (!status.Ok()) return status;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert_, 2, value);
  return StepWrite(upsert_);
}

// Deleting a key that isn't there succeeds too, as the statement just changes no rows.
DbStatus PrefsDatabase::Delete(const std::string& key) {
  DbStatus status = Prepare(delete_, "DELETE FROM prefs WHERE key = ?1");
  if (!status.Ok()) return status;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return StepWrite(delete_);
}

DbStatus PrefsDatabase::CopyFrom(PrefsDatabase& source) {
  sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source.db_, "main");
  if (!backup) return StatusOf(sqlite3_errcode(db_));
  const int stepped = sqlite3_backup_step(backup, -1);
  // Must run even after a failed step, to release the backup. It can return SQLITE_OK after a step
  // that was only busy or locked, so `stepped` is checked as well.
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return {stepped, sqlite3_errstr(stepped)};
  if (finished != SQLITE_OK) return StatusOf(finished);
  return {};
}

}  // namespace engine
