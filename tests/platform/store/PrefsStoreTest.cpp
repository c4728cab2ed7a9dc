/*
 * Exercises an integer key store on SQLite by comparing the live store's answers with what lies on
 * disk. Each test opens an owning store in a temporary folder, writes through it, then reads back
 * with GetInt, or with StoredInt and BackupInt, which open the files separately and so tell a
 * saved value from one held only in memory. Disk failures come from a fault hook that is static on
 * PrefsStore, so it also reaches the readers the helpers open and has to be confined to a scope.
 * Warning counts check that a repeated failure is reported once.
 */
#include "platform/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "platform/store/StoreTransaction.h"
#include "tests/platform/store/StoreTestHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::PrefsAccess;
using engine::PrefsStore;
using engine::StoreStep;
using engine::StoreTransaction;
using storetest::BackupInt;
using storetest::StoredInt;
using testsupport::LogCapture;
using testsupport::TempDir;

TEST(PrefsStore, DefaultsValuesAndDeletesSurviveReopening) {
  TempDir dir;
  LogCapture log;
  {
    PrefsStore store(dir.Str(), PrefsAccess::Owner);
    EXPECT_FALSE(store.IsInMemory());
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_FALSE(store.HasKey("Level"));
    store.SetInt("Level", 7);
    store.SetInt("Coin", 250);
    // The two ends of the int range go through the file and back, so a narrower or unsigned column
    // handling would show here.
    store.SetInt("Max", INT_MAX);
    store.SetInt("Min", INT_MIN);
    store.SetInt("Key", 3);
    store.DeleteKey("Key");
    EXPECT_EQ(store.GetInt("Level", 1), 7);
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_FALSE(store.HasKey("Key"));
  }
  // The first store went out of scope above, so these values can only come from the file. Key was
  // deleted after being set to 3, and the default of -1 would give way to 3 if the delete had not
  // been saved.
  PrefsStore store(dir.Str(), PrefsAccess::Owner);
  EXPECT_EQ(store.GetInt("Level", 1), 7);
  EXPECT_EQ(store.GetInt("Coin", 0), 250);
  EXPECT_EQ(store.GetInt("Max", 0), INT_MAX);
  EXPECT_EQ(store.GetInt("Min", 0), INT_MIN);
  EXPECT_EQ(store.GetInt("Key", -1), -1);
  EXPECT_EQ(BackupInt(dir, "Coin", 0), 250);
  EXPECT_EQ(log.Count(spdlog::level::warn), 0);
}

TEST(PrefsStore, OnlyTheOutermostCommitWritesAndReadsInsideSeeWrites) {
  TempDir dir;
  PrefsStore store(dir.Str(), PrefsAccess::Owner);
  store.SetInt("Level", 1);

  // Depth goes 1, 2 at the inner Begin, back to 1 at the inner Commit and to 0 at the outer one;
  // only that last step may write.
  store.Begin();
  store.SetInt("Level", 2);
  store.Begin();
  store.SetInt("Coin", 10);
  EXPECT_EQ(store.TransactionDepth(), 2);
  store.Commit();
  EXPECT_EQ(store.GetInt("Level", 0), 2);
  EXPECT_EQ(store.GetInt("Coin", 0), 10);
  // StoredInt reads through a second store, so it sees committed data only: Level is still the 1
  // saved before Begin, and Coin, not yet on disk, gives the default 0.
  EXPECT_EQ(StoredInt(dir, "Level", 0), 1) << "an inner commit wrote to disk";
  EXPECT_EQ(StoredInt(dir, "Coin", 0), 0);
  store.Commit();
  EXPECT_EQ(StoredInt(dir, "Level", 0), 2);
  EXPECT_EQ(StoredInt(dir, "Coin", 0), 10);
  EXPECT_EQ(BackupInt(dir, "Coin", 0), 10);

  // An outer rollback drops everything, the inner commit included.
  store.Begin();
  store.SetInt("Level", 3);
  store.Begin();
  // The inner Commit hands this delete to the outer transaction, whose Rollback then has to bring
  // Coin back as 10 and Level as 2.
  store.DeleteKey("Coin");
  store.Commit();
  store.Rollback();
  EXPECT_EQ(store.GetInt("Level", 0), 2);
  EXPECT_EQ(store.GetInt("Coin", 0), 10);

  // An inner rollback drops only its own writes.
  store.Begin();
  store.SetInt("Level", 4);
  store.Begin();
  store.SetInt("Level", 5);
  // Returns to the state at the inner Begin, not at the outer one: Level goes from 5 to 4, not to
  // 2, and the outer Commit saves that 4.
  store.Rollback();
  EXPECT_EQ(store.GetInt("Level", 0), 4);
  store.Commit();
  EXPECT_EQ(store.TransactionDepth(), 0);
  EXPECT_EQ(StoredInt(dir, "Level", 0), 4);
  EXPECT_EQ(StoredInt(dir, "Coin", 0), 10);
}

TEST(PrefsStore, TransactionGuardRollsBackUnlessCommitted) {
  TempDir dir;
  PrefsStore store(dir.Str(), PrefsAccess::Owner);
  {
    // No Commit is called on this guard, so leaving the scope undoes both writes. Level was never
    // set before, so the key is gone altogether, not merely back at an older value.
    StoreTransaction t(store);
    store.SetInt("Level", 2);
    store.SetInt("Coin", 5);
  }
  EXPECT_FALSE(store.HasKey("Level"));
  {
    StoreTransaction t(store);
    store.SetInt("Level", 2);
    store.SetInt("Coin", 5);
    // After this the guard's destructor must leave the writes alone; the depth of 0 and the stored
    // values below check that.
    t.Commit();
  }
  EXPECT_EQ(store.TransactionDepth(), 0);
  EXPECT_EQ(StoredInt(dir, "Level", 0), 2);
  EXPECT_EQ(StoredInt(dir, "Coin", 0), 5);
}

TEST(PrefsStore, StoredValuesThatAreNo32BitIntegerReadAsTheDefaultWithOneWarning) {
  TempDir dir;
  { PrefsStore store(dir.Str(), PrefsAccess::Owner); }
  // Plain SQL gets past SetInt, which takes only an int. The store opened and closed just above
  // has created the prefs table this INSERT needs. Big is 2 to the power 32, which would turn into
  // 0 if cut to 32 bits; JustOver and JustUnder lie one step outside the int range, while Max and
  // Min are its last valid values.
  storetest::ExecSql(storetest::PrefsPath(dir),
                     "INSERT INTO prefs VALUES ('Text', 'abc'), ('Real', 1.5), ('Blob', x'00ff'), "
                     "('Big', 4294967296), ('JustOver', 2147483648), ('JustUnder', -2147483649), "
                     "('Max', 2147483647), ('Min', -2147483648)");
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {{"Text", 42}, {"Real", 42},      {"Blob", 42},          {"Big", 42},
                        {"JustOver", 42}, {"JustUnder", 42}, {"Max", INT_MAX}, {"Min", INT_MIN}};
  LogCapture log;
  PrefsStore store(dir.Str(), PrefsAccess::Owner);
  // Six bad keys read twice make twelve bad reads but only six warnings, so the warning is given
  // once per key and not once per read.
  for (int read = 0; read < 2; ++read)
    for (const Case& c : cases) EXPECT_EQ(store.GetInt(c.key, 42), c.expected) << c.key;
  EXPECT_EQ(log.Count(spdlog::level::warn), 6);
  EXPECT_EQ(log.Count(spdlog::level::warn, "\"Text\""), 1);

  // Writing the key replaces the bad value for good.
  store.SetInt("Big", 9);
  EXPECT_EQ(store.GetInt("Big", 42), 9);
  EXPECT_EQ(StoredInt(dir, "Big", 42), 9);
}

TEST(PrefsStore, AStoreThatCannotBeOpenedPlaysOnInMemoryAndSaysSoOnce) {
  TempDir dir;
  {
    PrefsStore store(dir.Str(), PrefsAccess::Owner);
    store.SetInt("Level", 3);
  }
  // Taken after the owning store has closed, so the later comparison can show byte for byte that
  // the in-memory store left the file alone.
  const std::string before = storetest::ReadFile(storetest::PrefsPath(dir));
  {
    // Only opening for writing fails, so the stored Level of 3 can still be read and copied into
    // memory.
    storetest::ScopedFaultHook fault([](StoreStep step) { return step == StoreStep::OpenForWriting ? SQLITE_CANTOPEN : 0; });
    LogCapture log;
    PrefsStore store(dir.Str(), PrefsAccess::Owner);
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_EQ(store.GetInt("Level", 1), 3) << "what could be read is played on";
    // The last round sets 14. Five single writes and one transaction follow the failed open, yet
    // the warning count stays at one.
    for (int i = 0; i < 5; ++i) store.SetInt("Level", 10 + i);
    store.Begin();
    store.SetInt("Coin", 8);
    store.Commit();
    EXPECT_EQ(store.GetInt("Level", 1), 14);
    EXPECT_EQ(store.GetInt("Coin", 0), 8);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  }
  EXPECT_EQ(storetest::ReadFile(storetest::PrefsPath(dir)), before);
  {
    // Nothing readable either: an empty store in memory, still one warning.
    storetest::ScopedFaultHook fault([](StoreStep) { return SQLITE_IOERR; });
    LogCapture log;
    PrefsStore store(dir.Str(), PrefsAccess::Owner);
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    store.SetInt("Level", 20);
    EXPECT_EQ(store.GetInt("Level", 1), 20);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  }
  // Both hooks are gone by now, which StoredInt needs because it opens a PrefsStore itself.
  // Neither the 14 nor the 20 set in memory reached the file.
  EXPECT_EQ(StoredInt(dir, "Level", 0), 3);
}

TEST(PrefsStore, FailingCommitsKeepTheValuesInMemoryUntilSavingWorksAgain) {
  TempDir dir;
  PrefsStore store(dir.Str(), PrefsAccess::Owner);
  store.SetInt("Level", 1);
  store.SetInt("Key", 1);
  {
    // Fails commits only. StoredInt can still be used inside this scope, since it reads and does
    // not commit.
    storetest::ScopedFaultHook fault([](StoreStep step) { return step == StoreStep::Commit ? SQLITE_FULL : 0; });
    LogCapture log;
    {
      StoreTransaction t(store);
      store.SetInt("Level", 2);
      store.SetInt("Coin", 30);
      t.Commit();
    }
    store.SetInt("Session", 2);
    // A delete has to wait like a write: the key is gone for the game at once, while the file
    // keeps its 1 until a commit works.
    store.DeleteKey("Key");
    EXPECT_EQ(store.GetInt("Level", 0), 2);
    EXPECT_EQ(store.GetInt("Coin", 0), 30);
    EXPECT_FALSE(store.HasKey("Key"));
    EXPECT_TRUE(store.HasUnsavedWrites());
    EXPECT_FALSE(store.IsInMemory());
    // The transaction, the Session write and the delete each fail to commit, but one warning
    // covers all three.
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    EXPECT_EQ(StoredInt(dir, "Level", 0), 1);
    EXPECT_EQ(StoredInt(dir, "Key", 0), 1);
  }
  // The next commit that works saves what waited, as well as its own write.
  store.SetInt("LevelUp", 1);
  EXPECT_FALSE(store.HasUnsavedWrites());
  EXPECT_EQ(StoredInt(dir, "Level", 0), 2);
  EXPECT_EQ(StoredInt(dir, "Coin", 0), 30);
  EXPECT_EQ(StoredInt(dir, "Session", 0), 2);
  // The default differs from the 1 stored earlier, so -1 proves that the waiting delete reached
  // the file too.
  EXPECT_EQ(StoredInt(dir, "Key", -1), -1);
  EXPECT_EQ(StoredInt(dir, "LevelUp", 0), 1);
  EXPECT_EQ(BackupInt(dir, "Coin", 0), 30);
}

TEST(PrefsStore, AFailingBackupCopyWarnsOnceAndKeepsTheOlderCopy) {
  TempDir dir;
  PrefsStore store(dir.Str(), PrefsAccess::Owner);
  // Written before the hook is installed, so the backup copy holds 1. The next two commits reach
  // prefs.db while their copies fail, which leaves 3 in the file and 1 in the backup.
  store.SetInt("Coin", 1);
  storetest::ScopedFaultHook fault([](StoreStep step) { return step == StoreStep::BackupCopy ? SQLITE_IOERR : 0; });
  LogCapture log;
  store.SetInt("Coin", 2);
  store.SetInt("Coin", 3);
  EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  EXPECT_EQ(StoredInt(dir, "Coin", 0), 3);
  EXPECT_EQ(BackupInt(dir, "Coin", 0), 1);
}

}  // namespace
