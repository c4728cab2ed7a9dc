#pragma once
// Fault injection for the preferences store. A disk that is full, a file that cannot be opened or
// a database locked by someone else cannot be arranged reliably in a test (root ignores file
// modes), so the store asks a hook before each step that touches SQLite.
#include <functional>

namespace engine {

// The steps of the store that a fault hook can make fail.
enum class StoreStep {
  OpenForWriting,  // opening prefs.db to read and write it (the owning game)
  OpenForReading,  // opening prefs.db or its last-good copy only to read what is there
  Commit,          // committing a group of writes to prefs.db
  BackupCopy,      // refreshing the last-good copy prefs.db.bak
};

// Returns 0 (SQLITE_OK) to let the step go ahead, or an SQLite result code (SQLITE_IOERR,
// SQLITE_FULL, SQLITE_BUSY, ...) that the step then fails with, as if SQLite had returned it.
using StoreFaultHook = std::function<int(StoreStep step)>;

}  // namespace engine
