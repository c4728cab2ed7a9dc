// Faults of the disk under a running game, met inside SQLite (tests/platform/store/FaultyVfs.h):
// while commits fail the game plays on from memory and says so once; each later write and the
// close try again; what was committed before the fault is never lost, and a group of writes is
// on disk whole or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "platform/store/Storage.h"
#include "platform/store/StoreTransaction.h"
#include "tests/platform/store/FaultyVfs.h"
#include "tests/platform/store/StoreTestHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PrefsStore;
using engine::Storage;
using storetest::FaultyVfs;
using storetest::FolderOf;
using storetest::VfsFaults;
using testsupport::LogCapture;
using testsupport::TempDir;

struct Fault {
  const char* name;
  VfsFaults faults;
};

VfsFaults DiskFull(int fromWrite) {
  VfsFaults f;
  f.failWritesFrom = fromWrite;
  f.writeCode = SQLITE_FULL;
  return f;
}
VfsFaults WriteError() {
  VfsFaults f;
  f.failWritesFrom = 1;
  f.writeCode = SQLITE_IOERR_WRITE;
  return f;
}
VfsFaults SyncError() {
  VfsFaults f;
  f.failSyncs = true;
  return f;
}
VfsFaults Locked() {
  VfsFaults f;
  f.refuseWriteLocks = true;
  return f;
}

const Fault kFaults[] = {
    {"disk full", DiskFull(1)},
    {"disk full in the middle of a commit", DiskFull(2)},
    {"an I/O error on write", WriteError()},
    {"an I/O error on sync", SyncError()},
    {"a locked database", Locked()},
};

// What a game has stored when the fault strikes, and what it then sets.
struct Values {
  int level, session, coin, key;
  bool operator==(const Values&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Values& v) {
  return o << "{Level " << v.level << ", Session " << v.session << ", Coin " << v.coin << ", Key " << v.key << "}";
}
constexpr Values kBefore{3, 3, 50, 0};
constexpr Values kDuring{4, 4, 80, 1};

Values Read(const PrefsStore& p) {
  return {p.GetInt("Level", 1), p.GetInt("Session", 1), p.GetInt("Coin", 0), p.GetInt("Key", 0)};
}

void StoreBefore(PrefsStore& p) {
  engine::StoreTransaction t(p);
  p.SetInt("Level", kBefore.level);
  p.SetInt("Session", kBefore.session);
  p.SetInt("Coin", kBefore.coin);
  t.Commit();
}

// The game's writes while the disk fails: a saved level with its coins (one transaction), then a
// key on its own. Returns the commit attempts the disk saw.
int PlayThroughTheFault(PrefsStore& p, FaultyVfs& vfs) {
  {
    engine::StoreTransaction t(p);
    p.SetInt("Level", kDuring.level);
    p.SetInt("Session", kDuring.session);
    p.SetInt("Coin", kDuring.coin);
    t.Commit();
  }
  const int afterFirst = vfs.WriteLockRequests();
  p.SetInt("Key", kDuring.key);
  EXPECT_GT(vfs.WriteLockRequests(), afterFirst) << "the later write tries the pending one again";
  return vfs.WriteLockRequests();
}

// Opens the folder again as the next start of the game would and reads what is there.
Values Restart(const TempDir& dir, LogCapture& log) {
  log.Clear();
  Storage storage(FolderOf(dir));
  EXPECT_TRUE(storage.OwnsFolder());
  EXPECT_FALSE(storage.IsInMemory());
  return Read(storage.Prefs());
}

TEST(StoreFault, WhileCommitsFailTheGamePlaysOnFromMemoryAndSaysSoOnce) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    TempDir dir;
    FaultyVfs vfs(dir.Str());
    LogCapture log;
    Storage storage(FolderOf(dir));
    PrefsStore& p = storage.Prefs();
    StoreBefore(p);
    log.Clear();
    vfs.Arm(fault.faults);
    EXPECT_GT(PlayThroughTheFault(p, vfs), 0);
    for (int i = 0; i < 5; ++i) p.SetInt("LevelUp", i % 2);
    EXPECT_EQ(Read(p), kDuring) << "reads give what the game set";
    EXPECT_TRUE(p.HasUnsavedWrites());
    EXPECT_FALSE(p.IsInMemory()) << "still the owner: saving resumes when the disk does";
    EXPECT_EQ(log.Count(spdlog::level::warn), 1) << "one report, however many writes fail";
    EXPECT_EQ(log.Count(spdlog::level::err), 0);
    vfs.Disarm();
  }
}

TEST(StoreFault, TheFirstWriteAfterTheFaultSavesEverythingThatWaited) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    TempDir dir;
    FaultyVfs vfs(dir.Str());
    LogCapture log;
    {
      Storage storage(FolderOf(dir));
      PrefsStore& p = storage.Prefs();
      StoreBefore(p);
      vfs.Arm(fault.faults);
      PlayThroughTheFault(p, vfs);
      vfs.Disarm();
      p.SetInt("LevelUp", 1);
      EXPECT_FALSE(p.HasUnsavedWrites());
      EXPECT_EQ(storetest::StoredInt(dir, "Coin", 0), kDuring.coin) << "on disk before the game closes";
      EXPECT_EQ(storetest::BackupInt(dir, "Coin", 0), kDuring.coin) << "and in the last good copy";
      EXPECT_EQ(log.Count(spdlog::level::info, "saved to"), 1) << "saving again is said too";
    }
    EXPECT_EQ(Restart(dir, log), kDuring);
    EXPECT_EQ(log.Count(spdlog::level::warn), 0);
  }
}

TEST(StoreFault, ClosingTheGameTriesOnceMoreAndSavesWhenTheDiskIsBack) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    TempDir dir;
    FaultyVfs vfs(dir.Str());
    LogCapture log;
    {
      Storage storage(FolderOf(dir));
      StoreBefore(storage.Prefs());
      vfs.Arm(fault.faults);
      PlayThroughTheFault(storage.Prefs(), vfs);
      vfs.Disarm();
      // No write after the fault: only the close is left to save it.
      EXPECT_TRUE(storage.Prefs().HasUnsavedWrites());
    }
    EXPECT_EQ(Restart(dir, log), kDuring);
    EXPECT_EQ(log.Count(spdlog::level::warn), 0);
  }
}

TEST(StoreFault, AFaultThatOutlastsTheGameLeavesWhatWasCommittedBeforeItWhole) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    TempDir dir;
    FaultyVfs vfs(dir.Str());
    LogCapture log;
    auto storage = std::make_unique<Storage>(FolderOf(dir));
    StoreBefore(storage->Prefs());
    vfs.Arm(fault.faults);
    PlayThroughTheFault(storage->Prefs(), vfs);
    const int attempts = vfs.WriteLockRequests();
    log.Clear();
    storage.reset();
    EXPECT_GT(vfs.WriteLockRequests(), attempts) << "the close tried once more";
    EXPECT_EQ(log.Count(spdlog::level::warn), 0) << "and did not report the same fault again";
    vfs.Disarm();
    EXPECT_EQ(Restart(dir, log), kBefore) << "no half of the level's transaction, nothing after it";
  }
}

// A real second connection holding the write lock, as a tool opened on the file would.
TEST(StoreFault, AWriteLockHeldElsewhereDelaysSavingWithoutLosingIt) {
  TempDir dir;
  FaultyVfs vfs(dir.Str());  // only for its sleeps: the busy timeout passes at once
  LogCapture log;
  Storage storage(FolderOf(dir));
  PrefsStore& p = storage.Prefs();
  StoreBefore(p);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(storetest::PrefsPath(dir).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  PlayThroughTheFault(p, vfs);
  EXPECT_EQ(Read(p), kDuring);
  EXPECT_TRUE(p.HasUnsavedWrites());
  EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  p.SetInt("LevelUp", 1);
  EXPECT_FALSE(p.HasUnsavedWrites());
  EXPECT_EQ(storetest::StoredInt(dir, "Coin", 0), kDuring.coin);
}

// A page of prefs.db turns to garbage under the running game (a bad sector, another program):
// the next commit meets it, and the store recovers at once, the way it does at a start: the
// damaged file goes aside, the last good copy comes back, and what the game holds in memory is
// written over it, so nothing set since that copy is lost.
TEST(StoreFault, APageDamagedWhileTheGameRunsIsRecoveredAtTheNextCommitWithNothingLost) {
  for (bool withCopy : {true, false}) {
    SCOPED_TRACE(withCopy ? "with the last good copy" : "without a last good copy");
    TempDir dir;
    LogCapture log;
    {
      Storage storage(FolderOf(dir));
      PrefsStore& p = storage.Prefs();
      StoreBefore(p);
      p.SetInt("LevelIndex", 2);  // committed after the copy below, if that copy stays old
      if (!withCopy) std::filesystem::remove(storetest::PrefsPath(dir) + ".bak");
      log.Clear();
      storetest::DamagePage(storetest::PrefsPath(dir), 2, true);
      {
        engine::StoreTransaction t(p);
        p.SetInt("Level", kDuring.level);
        p.SetInt("Session", kDuring.session);
        p.SetInt("Coin", kDuring.coin);
        t.Commit();
      }
      EXPECT_FALSE(p.HasUnsavedWrites());
      EXPECT_EQ(log.Count(spdlog::level::warn), 1) << "one report of the damage";
      EXPECT_TRUE(std::filesystem::exists(storetest::PrefsPath(dir) + ".broken")) << "kept aside as it was";
      p.SetInt("Key", kDuring.key);
      EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    }
    EXPECT_EQ(Restart(dir, log), kDuring);
    EXPECT_EQ(log.Count(spdlog::level::warn), 0);
    Storage again(FolderOf(dir));
    EXPECT_EQ(again.Prefs().GetInt("LevelIndex", 0), 2) << "a value from before the damage";
  }
}

// A disk that damages whatever is written: the file is replaced once, not at every write, and
// the game plays on from memory until a commit works again.
TEST(StoreFault, DamageThatComesBackIsReplacedOnceAndThenWaitedOut) {
  TempDir dir;
  LogCapture log;
  Storage storage(FolderOf(dir));
  PrefsStore& p = storage.Prefs();
  StoreBefore(p);
  log.Clear();
  {
    storetest::ScopedFaultHook damage([](engine::StoreStep step) { return step == engine::StoreStep::Commit ? SQLITE_CORRUPT : 0; });
    FaultyVfs vfs(dir.Str());  // counts the attempts only
    PlayThroughTheFault(p, vfs);
    for (int i = 0; i < 5; ++i) p.SetInt("LevelUp", i % 2);
    EXPECT_EQ(Read(p), kDuring);
    EXPECT_TRUE(p.HasUnsavedWrites());
    EXPECT_EQ(log.Count(spdlog::level::warn), 2) << "the damage, then that saving fails";
    EXPECT_EQ(log.Count(spdlog::level::warn, "moved it aside"), 1);
    EXPECT_FALSE(std::filesystem::exists(storetest::PrefsPath(dir) + ".broken-2"));
  }
  p.SetInt("LevelUp", 1);
  EXPECT_FALSE(p.HasUnsavedWrites());
  EXPECT_EQ(storetest::StoredInt(dir, "Coin", 0), kDuring.coin);
}

}  // namespace
