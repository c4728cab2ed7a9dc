#pragma once
// A VFS shim for the store's tests: SQLite's own file layer, with faults switched on by the test
// below it, so SQLite meets them exactly where a real disk would give them (a write that finds
// the disk full, a failing sync, a lock someone else holds), and its own error paths run. Installed as the default VFS for one scope; every connection the
// store opens then goes through it.
#include <sqlite3.h>

#include <string>

namespace storetest {

struct VfsFaults {
  // Writes (to any file under `folder`) from the n-th one on fail with `writeCode`; 0: never.
  int failWritesFrom = 0;
  int writeCode = SQLITE_FULL;
  // Syncs fail with SQLITE_IOERR_FSYNC.
  bool failSyncs = false;
  // Any lock above SHARED on prefs.db is refused (SQLITE_BUSY), as when another connection
  // holds it.
  bool refuseWriteLocks = false;
};

class FaultyVfs {
 public:
  // Faults touch only files whose path starts with `folder`.
  explicit FaultyVfs(std::string folder);
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void Arm(const VfsFaults& faults);
  void Disarm() { Arm({}); }

  // Writes seen under the folder since the last Arm, failed ones included.
  int Writes() const;
  // Times a write lock (RESERVED) on prefs.db was asked for since the last Arm: one for each
  // attempt to commit, and more while a busy lock is retried.
  int WriteLockRequests() const;
};

}  // namespace storetest
