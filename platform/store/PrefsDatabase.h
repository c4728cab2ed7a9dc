#pragma once
// One SQLite connection to a preferences database file: opening it, checking that it is a sound
// store of this game, its rows, its prepared writes and copies between files. Only the store's
// own sources use it; SQLite's types stay forward-declared so its header goes nowhere else.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreFaults.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The result of one SQLite step: 0 (SQLITE_OK) or an SQLite result code with its message.
struct DbStatus {
  int code = 0;
  std::string message;
  bool Ok() const { return code == 0; }
  // SQLite says the file itself is damaged (not a database, a malformed page), as opposed to a
  // disk that refuses a write for now (full, busy, an I/O error): retrying the same file cannot
  // help.
  bool MeansDamage() const;
};

// One row of the preferences table as it is stored, before any range check.
struct StoredRow {
  std::string key;
  bool isInteger = false;  // SQLite holds an INTEGER (not text, real, blob or null)
  std::int64_t value = 0;
  std::string text;        // the stored value as text, for the log
};

class PrefsDatabase {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  // The game's mark in the database header, set when a store is created.
  static constexpr int kApplicationId = 0x4C696D62;  // "Limb"

  // Opens the file (ReadWrite creates it when missing). The fault hook is asked first about
  // `step`. Null on failure, with the reason in `status`.
  static std::unique_ptr<PrefsDatabase> Open(const std::string& path, Mode mode, StoreStep step,
                                             DbStatus& status);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Why this file cannot serve as the store ("file is not a database", "another application's
  // database, ...", ...), or empty when it can. A database without a single page passes.
  std::string Problem();
  // True for a database without a page yet (a new or 0-byte file): it still needs Initialise().
  bool IsEmpty();
  // Marks the database as the game's and creates the preferences table, in one transaction.
  DbStatus Initialise();
  // True when SQLite opened the file read-only although writing was asked for.
  bool IsReadOnly();

  DbStatus ReadRows(std::vector<StoredRow>& rows);

  DbStatus Exec(const char* sql);
  DbStatus Upsert(const std::string& key, std::int64_t value);
  DbStatus Delete(const std::string& key);
  bool InTransaction();

  // Replaces this database's content with the source's, page by page (SQLite's backup API).
  DbStatus CopyFrom(PrefsDatabase& source);

  DbStatus StatusOf(int code) const;

 private:
  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  DbStatus Prepare(sqlite3_stmt*& statement, const char* sql);
  DbStatus QueryInt(const char* sql, std::int64_t& value);
  DbStatus StepWrite(sqlite3_stmt* statement);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

// The fault hook the store consults (empty: no faults). Kept here so the store's sources share it.
StoreFaultHook& CurrentStoreFaultHook();
// Asks the hook about a step: 0 to go ahead, or the SQLite code it should fail with.
int InjectedFault(StoreStep step);

}  // namespace engine
