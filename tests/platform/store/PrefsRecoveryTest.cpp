/*
 * Damages, empties or removes a preferences file between two openings and checks what the store
 * makes of it. Each test works in a temporary folder, usually closing a store first so that a last
 * good copy lies beside it, then opens a new one under a LogCapture. The checks cover the values
 * read back, the files moved aside and the number of warnings, and some reopen the store to see
 * that the repair lasted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/store/PrefsStore.h"
#include "tests/platform/store/StoreTestHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsAccess;
using engine::PrefsStore;
using storetest::ExecSql;
using storetest::PrefsPath;
using storetest::ReadFile;
using storetest::WriteFile;
using testsupport::LogCapture;
using testsupport::TempDir;

std::string Garbage(size_t size) {
  // The fixed seed yields the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// Ways a prefs.db stops being a store of this game.
struct Damage {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing and get the path
  // as an argument.
  void (*apply)(const std::string& path);
};

// Runs from a file that is no database at all to sound databases that belong to something else.
// The garbage keeps the old size, which is read before WriteFile replaces the content.
const Damage kDamages[] = {
    {"garbage over the file", [](const std::string& path) { WriteFile(path, Garbage(fs::file_size(path))); }},
    {"a text file", [](const std::string& path) { WriteFile(path, std::string(3000, 'x') + "\nnot a database\n"); }},
    {"one damaged page under a sound header", [](const std::string& path) { storetest::DamagePage(path, 2, false); }},
    {"another application's database",
     [](const std::string& path) {
       // The old file goes first; otherwise the SQL would run inside the game's own store instead
       // of making a foreign database.
       fs::remove(path);
       ExecSql(path, "PRAGMA application_id = 305419896; CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                     "INSERT INTO notes (body) VALUES ('hello');");
     }},
    {"a foreign database with a prefs table",
     [](const std::string& path) {
       fs::remove(path);
       // The table name and key match the game's, so a store that looked no further would report
       // 999 coins.
       ExecSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); INSERT INTO prefs VALUES ('Coin', 999);");
     }},
};

// The store closes when this returns. Callers count on finding both prefs.db and its last good
// copy on disk by then.
void MakeStore(const TempDir& dir) {
  PrefsStore store(dir.Str(), PrefsAccess::Owner);
  store.SetInt("Level", 4);
  store.SetInt("Coin", 50);
}

TEST(PrefsRecovery, AFailingStoreIsMovedAsideAndRestoredFromTheLastGoodCopy) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    TempDir dir;
    MakeStore(dir);
    damage.apply(PrefsPath(dir));
    // Read before the store is opened again, to compare byte for byte with the file that is moved
    // aside.
    const std::string damaged = ReadFile(PrefsPath(dir));
    LogCapture log;
    {
      // The inner scope closes this store, so the later opening reads what was really written to
      // disk.
      PrefsStore store(dir.Str(), PrefsAccess::Owner);
      EXPECT_FALSE(store.IsInMemory());
      EXPECT_EQ(store.GetInt("Level", 1), 4);
      EXPECT_EQ(store.GetInt("Coin", 0), 50);
      store.SetInt("Coin", 60);
    }
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    EXPECT_EQ(log.Count(spdlog::level::warn, "restored the last good copy"), 1);
    EXPECT_EQ(ReadFile(PrefsPath(dir) + ".broken"), damaged) << "the failing file is kept aside as it was";
    PrefsStore reopened(dir.Str(), PrefsAccess::Owner);
    EXPECT_EQ(reopened.GetInt("Coin", 0), 60);
    // Still 1 after the second opening: the repaired file is accepted without another warning.
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  }
}

TEST(PrefsRecovery, AFailingStoreWithoutAUsableCopyIsReplaced) {
  enum class Copy { Missing, Damaged };
  for (const Damage& damage : kDamages) {
    for (Copy copy : {Copy::Missing, Copy::Damaged}) {
      SCOPED_TRACE(std::string(damage.name) + (copy == Copy::Missing ? ", no copy" : ", damaged copy"));
      TempDir dir;
      MakeStore(dir);
      const std::string backup = PrefsPath(dir) + ".bak";
      // Either way nothing can be restored: the copy is gone, or it is garbage of the same size.
      if (copy == Copy::Missing)
        fs::remove(backup);
      else
        WriteFile(backup, Garbage(fs::file_size(backup)));
      damage.apply(PrefsPath(dir));
      LogCapture log;
      {
        PrefsStore store(dir.Str(), PrefsAccess::Owner);
        EXPECT_FALSE(store.IsInMemory());
        // The replacement starts empty, so the old 50 coins are gone and the foreign table's 999
        // must not appear either.
        EXPECT_FALSE(store.HasKey("Coin"));
        store.SetInt("Coin", 7);
      }
      EXPECT_EQ(log.Count(spdlog::level::warn), 1);
      EXPECT_TRUE(fs::exists(PrefsPath(dir) + ".broken"));
      if (copy == Copy::Damaged) {
        // A damaged copy is set aside under its own name and not overwritten.
        EXPECT_TRUE(fs::exists(backup + ".broken"));
      }
      PrefsStore reopened(dir.Str(), PrefsAccess::Owner);
      EXPECT_EQ(reopened.GetInt("Coin", 0), 7);
      EXPECT_EQ(storetest::BackupInt(dir, "Coin", 0), 7) << "a fresh last-good copy is kept again";
      EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    }
  }
}

TEST(PrefsRecovery, AnEmptyFileIsInitialised) {
  TempDir dir;
  // An empty file with no copy beside it counts as a new store, not a broken one: no warning, and
  // nothing is moved aside.
  WriteFile(PrefsPath(dir), "");
  LogCapture log;
  {
    PrefsStore store(dir.Str(), PrefsAccess::Owner);
    EXPECT_FALSE(store.IsInMemory());
    store.SetInt("Level", 2);
  }
  EXPECT_EQ(log.Count(spdlog::level::warn), 0);
  EXPECT_FALSE(fs::exists(PrefsPath(dir) + ".broken"));
  EXPECT_EQ(PrefsStore(dir.Str(), PrefsAccess::Owner).GetInt("Level", 1), 2);
}

TEST(PrefsRecovery, AnEmptiedOrVanishedStoreBesideALastGoodCopyIsRestored) {
  // The same empty file means something else here. With a last good copy next to it, emptiness is
  // a loss, and the 50 coins must come back.
  const Damage losses[] = {
      {"emptied", [](const std::string& path) { WriteFile(path, ""); }},
      {"vanished", [](const std::string& path) { fs::remove(path); }},
  };
  for (const Damage& loss : losses) {
    SCOPED_TRACE(loss.name);
    TempDir dir;
    MakeStore(dir);
    loss.apply(PrefsPath(dir));
    LogCapture log;
    PrefsStore store(dir.Str(), PrefsAccess::Owner);
    EXPECT_EQ(store.GetInt("Coin", 0), 50);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  }
}

TEST(PrefsRecovery, NoJournalOfTheFailingStoreStaysBesideTheRestoredOne) {
  // SQLite itself may consume a journal while it probes the file; whatever is left goes aside.
  TempDir dir;
  MakeStore(dir);
  WriteFile(PrefsPath(dir), Garbage(fs::file_size(PrefsPath(dir))));
  // SQLite looks for a journal by the database's name, so one left over from the failing file
  // could be applied to the restored one and spoil it.
  WriteFile(PrefsPath(dir) + "-journal", Garbage(4096));
  WriteFile(PrefsPath(dir) + "-wal", Garbage(4096));
  {
    PrefsStore store(dir.Str(), PrefsAccess::Owner);
    EXPECT_EQ(store.GetInt("Coin", 0), 50);
    // Checked while the store is still open, before the write below can bring a journal of its own
    // into play.
    EXPECT_FALSE(fs::exists(PrefsPath(dir) + "-journal"));
    EXPECT_FALSE(fs::exists(PrefsPath(dir) + "-wal"));
    store.SetInt("Coin", 51);
  }
  // Opening once more shows that the restored file takes new values and is still readable without
  // the old journals.
  EXPECT_EQ(PrefsStore(dir.Str(), PrefsAccess::Owner).GetInt("Coin", 0), 51);
}

}  // namespace
