/*
 * Wraps SQLite's default VFS in a shim that forwards calls to the real one and injects write, sync
 * and lock failures on the way. Installing it makes it the default; each file opened through it
 * pairs a small header with the real file, and the header says whether faults apply. The faults
 * and counters live in one process-wide state that FaultyVfs fills, arms and resets, so only one
 * shim can be installed at a time.
 */
#include "tests/platform/store/FaultyVfs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace storetest {

namespace {

// SQLite calls a VFS through plain function pointers, so the shim's state is the process's.
struct State {
  // The default VFS found at installation. Forwarded calls go to it, and the destructor makes it
  // the default again.
  sqlite3_vfs* real = nullptr;
  // SQLite keeps a pointer to a registered VFS instead of a copy, so this has to stay in place for
  // as long as it is registered.
  sqlite3_vfs vfs{};
  std::string folder;
  VfsFaults faults;
  int writes = 0;
  int writeLockRequests = 0;
};

// Built on first use and kept until the process ends, so connections and shims reach the same
// state.
State& Shim() {
  static State state;
  return state;
}

// Our file: SQLite allocates szOsFile bytes; the real VFS's file follows ours in that block.
struct File {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, and Our casts it
  // straight to File.
  sqlite3_file base;
  // Points into the same block of memory, just behind this struct, so it is not freed separately.
  sqlite3_file* real;
  bool underFolder;
  bool isStore;  // prefs.db itself
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
File* Our(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}

int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  State& s = Shim();
  if (Our(f)->underFolder) {
    // Counted before the fault is decided, so failed writes count too. With failWritesFrom at 3,
    // writes 1 and 2 reach the disk and the third and all later ones fail.
    ++s.writes;
    if (s.faults.failWritesFrom > 0 && s.writes >= s.faults.failWritesFrom) return s.faults.writeCode;
  }
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }

int Sync(sqlite3_file* f, int flags) {
  if (Our(f)->underFolder && Shim().faults.failSyncs) return SQLITE_IOERR_FSYNC;
  return Real(f)->pMethods->xSync(Real(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }

int Lock(sqlite3_file* f, int level) {
  State& s = Shim();
  // Counted ahead of the refusal, so each refused attempt shows in the number as well.
  if (Our(f)->isStore && level == SQLITE_LOCK_RESERVED) ++s.writeLockRequests;
  // SHARED locks still pass, so the store can be read while RESERVED and higher locks are turned
  // down.
  if (Our(f)->isStore && level > SQLITE_LOCK_SHARED && s.faults.refuseWriteLocks) return SQLITE_BUSY;
  return Real(f)->pMethods->xLock(Real(f), level);
}

int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }

int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }

int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }

int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }

int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1: no shared memory and no memory mapping, so every page goes through Read and Write.
// The store keeps a rollback journal and never needs either.
const sqlite3_io_methods kMethods = {
    1,        Close,    Read,     Write,    Truncate, Sync,    FileSize, Lock, Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  State& s = Shim();
  File* ours = Our(f);
  // SQLite calls xClose after a failed open if the methods are set. Leaving them null until the
  // real open has succeeded keeps Close away from a file that was never opened.
  ours->base.pMethods = nullptr;
  // One File further on is the first byte after our header; szOsFile reserves the room for it.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  const int rc = s.real->xOpen(s.real, name, ours->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // SQLite passes a null name for temporary files, which then match no folder.
  const std::string path = name ? name : "";
  // Searching from position 0 only tests for a prefix. An empty folder would be a prefix of every
  // path, hence the first condition.
  ours->underFolder = !s.folder.empty() && path.rfind(s.folder, 0) == 0;
  // The flag and the ending together leave out the journal: "prefs.db-journal" is neither a main
  // database nor ends in "/prefs.db". The size is tested first because size() - 9 would wrap
  // around on a shorter path.
  ours->isStore = ours->underFolder && (flags & SQLITE_OPEN_MAIN_DB) && path.size() >= 9 &&
                  path.compare(path.size() - 9, 9, "/prefs.db") == 0;
  ours->base.pMethods = &kMethods;
  return SQLITE_OK;
}

// The real VFS is passed as the first argument in place of ours, since its functions expect their
// own object.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return Shim().real->xDelete(Shim().real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return Shim().real->xAccess(Shim().real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return Shim().real->xFullPathname(Shim().real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return Shim().real->xRandomness(Shim().real, size, out); }
// A busy lock is retried for as long as the store's busy timeout; the test need not wait it out.
int Sleep(sqlite3_vfs*, int microseconds) { return microseconds; }
int CurrentTime(sqlite3_vfs*, double* now) { return Shim().real->xCurrentTime(Shim().real, now); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return Shim().real->xGetLastError(Shim().real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
  return Shim().real->xCurrentTimeInt64(Shim().real, now);
}

}  // namespace

FaultyVfs::FaultyVfs(std::string folder) {
  State& s = Shim();
  s.real = sqlite3_vfs_find(nullptr);
  // If the shim were already the default, it would wrap itself and every forwarded call would come
  // back to it.
  if (!s.real || std::strcmp(s.real->zName, "limbrush-faulty") == 0) {
    ADD_FAILURE() << "no default VFS to wrap, or a shim already installed";
    return;
  }
  // The state outlives each FaultyVfs, so whatever an earlier one left has to be cleared here.
  s.folder = std::move(folder);
  s.faults = {};
  s.writes = 0;
  s.writeLockRequests = 0;
  sqlite3_vfs& v = s.vfs;
  v = sqlite3_vfs{};
  // Version 2 is the first whose table includes xCurrentTimeInt64, which is set below.
  v.iVersion = 2;
  // SQLite allocates this many bytes for each open file: our header plus all that the real VFS
  // needs.
  v.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
  v.mxPathname = s.real->mxPathname;
  v.zName = "limbrush-faulty";
  v.xOpen = Open;
  v.xDelete = Delete;
  v.xAccess = Access;
  v.xFullPathname = FullPathname;
  v.xRandomness = Randomness;
  v.xSleep = Sleep;
  v.xCurrentTime = CurrentTime;
  v.xGetLastError = GetLastError;
  v.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes the shim the default, so connections that name no VFS go through it.
  EXPECT_EQ(sqlite3_vfs_register(&v, 1), SQLITE_OK);
}

FaultyVfs::~FaultyVfs() {
  State& s = Shim();
  sqlite3_vfs_unregister(&s.vfs);
  // Registering the real VFS again with 1 restores it as the default, whichever one SQLite fell
  // back to.
  sqlite3_vfs_register(s.real, 1);
  s.folder.clear();
  s.faults = {};
}

void FaultyVfs::Arm(const VfsFaults& faults) {
  State& s = Shim();
  s.faults = faults;
  // The counts restart with each call, so failWritesFrom is measured from here and not from
  // installation.
  s.writes = 0;
  s.writeLockRequests = 0;
}

int FaultyVfs::Writes() const { return Shim().writes; }

int FaultyVfs::WriteLockRequests() const { return Shim().writeLockRequests; }

}  // namespace storetest
