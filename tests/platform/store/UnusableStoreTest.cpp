// A prefs.db the game can neither use nor put right, and the store's names taken by something
// that is no regular file. Each store opens in a child process: one that hangs on a FIFO fails
// the test within seconds instead of holding it, and one that must meet file modes runs as an
// unprivileged user (root ignores them).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "platform/store/PrefsStore.h"
#include "platform/store/Storage.h"
#include "tests/platform/store/StoreTestHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsAccess;
using engine::PrefsStore;
using storetest::ChildProcess;
using storetest::PrefsPath;
using storetest::User;
using testsupport::LogCapture;
using testsupport::TempDir;

constexpr int kReportTimeoutMs = 10000;

// What a store saw when it opened, and what it said.
struct Seen {
  bool inMemory = false;
  int level = 0;
  int coin = 0;
  int warnings = 0;
  int fromCopy = 0;   // warnings that say the values came from the last good copy
  int fromPrefs = 0;  // warnings that say they came from prefs.db
};

// Opens the folder's store in a child, as `user` when given (or as a second game beside the
// owner, `asSecondGame`), reports what it saw, then sets "Coin" one higher and closes. Nothing
// when the child stops reporting (it hangs or fails).
std::optional<Seen> OpenInChild(const TempDir& dir, const std::optional<User>& user, bool asSecondGame = false) {
  const std::string folder = dir.Str();
  const std::string fromPrefs = "from " + PrefsPath(dir) + ",";
  ChildProcess child([&](int fd) {
    if (user && !storetest::BecomeUser(*user)) _exit(5);
    LogCapture log;
    auto report = [&](engine::PrefsStore& store) {
      for (std::int64_t value : {std::int64_t{store.IsInMemory()}, std::int64_t{store.GetInt("Level", 1)},
                                 std::int64_t{store.GetInt("Coin", 0)}, std::int64_t{log.Count(spdlog::level::warn)},
                                 std::int64_t{log.Count(spdlog::level::warn, "from the last good copy")},
                                 std::int64_t{log.Count(spdlog::level::warn, fromPrefs)}})
        ChildProcess::Report(fd, value);
      store.SetInt("Coin", store.GetInt("Coin", 0) + 1);
    };
    if (asSecondGame) {
      engine::Storage storage(storetest::FolderOf(dir));
      report(storage.Prefs());
    } else {
      PrefsStore store(folder, PrefsAccess::Owner);
      report(store);
    }
    ChildProcess::Report(fd, 1);  // closed: the parent may look at the folder
  });
  std::int64_t values[7];
  for (std::int64_t& value : values) {
    std::optional<std::int64_t> got = child.NextReport(kReportTimeoutMs);
    if (!got) return std::nullopt;
    value = *got;
  }
  child.KillAndReap();
  return Seen{values[0] != 0, int(values[1]), int(values[2]), int(values[3]), int(values[4]), int(values[5])};
}

// A store of Level 4 and 50 coins, saved with its last good copy.
void MakeStore(const TempDir& dir) {
  PrefsStore store(dir.Str(), PrefsAccess::Owner);
  store.SetInt("Level", 4);
  store.SetInt("Coin", 50);
}

std::string Garbage(size_t size) {
  std::mt19937 random(11);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

void Damage(const std::string& path) { storetest::WriteFile(path, Garbage(fs::file_size(path))); }

void MakeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path; }

TEST(UnusableStore, PlaysInMemoryFromWhatCanBeReadPrefsElseTheLastGoodCopy) {
  const std::optional<User> user = storetest::UnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root with no 'nobody' to drop to, and root ignores file modes";
  struct Case {
    const char* name;
    void (*before)(const TempDir& dir);  // as root, before the folder goes to the user
    mode_t folderMode;
    int level;      // 5 from prefs.db, 4 from its last good copy
    bool fromCopy;  // the warning names the last good copy (else prefs.db)
  };
  const Case cases[] = {
      {"prefs.db cannot be read (mode 000)", [](const TempDir& d) { chmod(PrefsPath(d).c_str(), 0); }, 0755, 4, true},
      {"prefs.db opens read-only (mode 444)", [](const TempDir& d) { chmod(PrefsPath(d).c_str(), 0444); }, 0755, 5,
       false},
      {"a damaged prefs.db in a read-only folder", [](const TempDir& d) { Damage(PrefsPath(d)); }, 0555, 4, true},
      {"a missing prefs.db in a read-only folder", [](const TempDir& d) { fs::remove(PrefsPath(d)); }, 0555, 4, true},
      {"a damaged prefs.db and every name to move it to taken",
       [](const TempDir& d) {
         Damage(PrefsPath(d));
         storetest::WriteFile(PrefsPath(d) + ".broken", "");
         for (int n = 2; n <= 1000; ++n) storetest::WriteFile(PrefsPath(d) + ".broken-" + std::to_string(n), "");
       },
       0755, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    MakeStore(dir);
    // prefs.db one level ahead of its copy, to tell which of them the game read.
    storetest::ExecSql(PrefsPath(dir), "UPDATE prefs SET value = 5 WHERE key = 'Level'");
    storetest::HandOver(dir.Str(), *user);
    c.before(dir);
    chmod(dir.Str().c_str(), c.folderMode);
    const std::optional<Seen> seen = OpenInChild(dir, user);
    chmod(dir.Str().c_str(), 0755);
    ASSERT_TRUE(seen) << "the store did not open";
    EXPECT_TRUE(seen->inMemory);
    EXPECT_EQ(seen->level, c.level);
    EXPECT_EQ(seen->coin, 50);
    EXPECT_EQ(seen->warnings, 1) << "one thing said";
    EXPECT_EQ(seen->fromCopy, c.fromCopy ? 1 : 0);
    EXPECT_EQ(seen->fromPrefs, c.fromCopy ? 0 : 1);
    EXPECT_EQ(storetest::BackupInt(dir, "Coin", 0), 50) << "nothing was written";
  }
}

// Something at one of the store's names that SQLite must never open: it goes aside like a
// damaged store, and the last good copy comes back.
TEST(UnusableStore, ASpecialFileInPlaceOfTheStoreOrItsJournalGoesAside) {
  struct Case {
    const char* name;
    const char* at;
    void (*make)(const std::string& path);
    const char* aside;  // where it is found afterwards
  };
  const Case cases[] = {
      {"a FIFO at prefs.db", "prefs.db", MakeFifo, "prefs.db.broken"},
      {"a folder at prefs.db", "prefs.db", [](const std::string& p) { fs::create_directory(p); }, "prefs.db.broken"},
      {"a link to a device at prefs.db", "prefs.db", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "prefs.db.broken"},
      {"a FIFO at the journal of a sound prefs.db", "prefs.db-journal", MakeFifo, "prefs.db.broken-journal"},
      {"a FIFO at its write-ahead log", "prefs.db-wal", MakeFifo, "prefs.db.broken-wal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    MakeStore(dir);
    const std::string at = (dir.Path() / c.at).string();
    if (std::string(c.at) == "prefs.db") fs::remove(at);
    c.make(at);
    const fs::file_type kind = fs::symlink_status(at).type();
    const std::optional<Seen> seen = OpenInChild(dir, std::nullopt);
    ASSERT_TRUE(seen) << "the store did not open";
    EXPECT_FALSE(seen->inMemory);
    EXPECT_EQ(seen->level, 4);
    EXPECT_EQ(seen->coin, 50);
    EXPECT_EQ(seen->warnings, 1);
    EXPECT_EQ(fs::symlink_status(dir.Path() / c.aside).type(), kind) << "kept aside as it was";
    EXPECT_EQ(storetest::StoredInt(dir, "Coin", 0), 51) << "the restored store saves again";
  }
}

TEST(UnusableStore, AFifoInPlaceOfTheLastGoodCopyIsReplacedByTheNextCommit) {
  TempDir dir;
  MakeStore(dir);
  const std::string backup = PrefsPath(dir) + ".bak";
  fs::remove(backup);
  MakeFifo(backup);
  const std::optional<Seen> seen = OpenInChild(dir, std::nullopt);
  ASSERT_TRUE(seen) << "the store did not open";
  EXPECT_FALSE(seen->inMemory);
  EXPECT_EQ(seen->level, 4);
  EXPECT_TRUE(fs::is_regular_file(backup));
  EXPECT_EQ(storetest::BackupInt(dir, "Coin", 0), 51);
}

TEST(UnusableStore, ASecondGameReadsTheLastGoodCopyWhenPrefsIsNoFile) {
  TempDir dir;
  MakeStore(dir);
  engine::Storage owner(storetest::FolderOf(dir));
  ASSERT_TRUE(owner.OwnsFolder());
  // The owner keeps the file it opened; the second game finds a FIFO at its name.
  fs::rename(PrefsPath(dir), PrefsPath(dir) + ".moved");
  MakeFifo(PrefsPath(dir));
  const std::optional<Seen> seen = OpenInChild(dir, std::nullopt, true);
  ASSERT_TRUE(seen) << "the second game did not start";
  EXPECT_TRUE(seen->inMemory);
  EXPECT_EQ(seen->level, 4);
  EXPECT_EQ(seen->warnings, 1);
  EXPECT_EQ(seen->fromCopy, 1);
  EXPECT_EQ(fs::symlink_status(PrefsPath(dir)).type(), fs::file_type::fifo) << "not the second game's to move";
}

}  // namespace
