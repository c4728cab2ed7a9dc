/*
 * Checks who may write to a data folder when two Storage objects or two processes want it, and
 * what is left when the owner is killed without warning. A forked child opens the folder, writes
 * and reports through a pipe; the parent waits for a report before it relies on the child's
 * writes, then kills and reaps the child before expecting to own the folder itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/store/Storage.h"
#include "platform/store/StoreTransaction.h"
#include "tests/platform/store/StoreTestHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Storage;
using engine::StoreTransaction;
using storetest::ChildProcess;
using storetest::FolderOf;
using testsupport::LogCapture;
using testsupport::TempDir;

// An upper limit, not a usual wait: a child that exits early closes its end of the pipe, and
// NextReport then returns at once with nothing.
constexpr int kReportTimeoutMs = 5000;

// A child that ended by itself, for instance through _exit(2), does not count. WTERMSIG has a
// meaning only when WIFSIGNALED holds, so the order of the two tests matters.
bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

TEST(StorageProcess, ASecondStorageOnTheFolderNeverOverwritesTheFirst) {
  TempDir dir;
  Storage first(FolderOf(dir));
  ASSERT_TRUE(first.OwnsFolder());
  first.Prefs().SetInt("Coin", 10);
  {
    LogCapture log;
    Storage second(FolderOf(dir));
    EXPECT_FALSE(second.OwnsFolder());
    EXPECT_TRUE(second.IsInMemory());
    EXPECT_EQ(second.Prefs().GetInt("Coin", 0), 10) << "it plays on a copy of what is stored";
    second.Prefs().SetInt("Coin", 99);
    second.Prefs().SetInt("Level", 9);
    EXPECT_EQ(second.Prefs().GetInt("Coin", 0), 99);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
    EXPECT_EQ(log.Count(spdlog::level::warn, "in use"), 1);
    // The owner goes on saving while the second storage is open. Level ends as 2 on disk, not as
    // the 9 the second one set in its own memory.
    first.Prefs().SetInt("Level", 2);
  }
  EXPECT_EQ(storetest::StoredInt(dir, "Coin", 0), 10);
  EXPECT_EQ(storetest::StoredInt(dir, "Level", 0), 2);
}

TEST(StorageProcess, AKilledGameLeavesNoLockBehind) {
  TempDir dir;
  ChildProcess child([&dir](int reportFd) {
    Storage storage(FolderOf(dir));
    // Ends the child without a report, so the parent's wait for the first number fails.
    if (!storage.OwnsFolder()) _exit(2);
    storage.Prefs().SetInt("Coin", 5);
    // Sent only after SetInt has returned, so a parent that has read it knows the folder is taken
    // and Coin is stored.
    ChildProcess::Report(reportFd, 1);
    // pause returns after a handled signal, hence the loop. The storage is never destroyed, so
    // nothing is released in an orderly way before SIGKILL.
    for (;;) pause();
  });
  ASSERT_EQ(child.NextReport(kReportTimeoutMs), 1);
  {
    // While the child plays, this process only reads.
    LogCapture log;
    Storage second(FolderOf(dir));
    EXPECT_FALSE(second.OwnsFolder());
    EXPECT_EQ(second.Prefs().GetInt("Coin", 0), 5);
    second.Prefs().SetInt("Coin", 99);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1);
  }
  EXPECT_TRUE(KilledBySigkill(child.KillAndReap()));
  {
    Storage storage(FolderOf(dir));
    EXPECT_TRUE(storage.OwnsFolder());
    EXPECT_EQ(storage.Prefs().GetInt("Coin", 0), 5);
    storage.Prefs().SetInt("Coin", 7);
  }
  Storage reopened(FolderOf(dir));
  EXPECT_EQ(reopened.Prefs().GetInt("Coin", 0), 7);
}

TEST(StorageProcess, KillingTheGameMidWritesKeepsEveryCommittedValue) {
  // Killed after a different number of commits each round, so the kill lands at different
  // moments of a commit or of its backup copy.
  for (int commitsBeforeKill : {5, 12, 21}) {
    SCOPED_TRACE(commitsBeforeKill);
    TempDir dir;
    ChildProcess child([&dir](int reportFd) {
      Storage storage(FolderOf(dir));
      if (!storage.OwnsFolder()) _exit(2);
      engine::PrefsStore& prefs = storage.Prefs();
      // Each round commits twice, first the three level keys together and then Coin alone, and
      // reports its number only after both.
      for (int i = 1;; ++i) {
        StoreTransaction t(prefs);
        prefs.SetInt("Level", i);
        prefs.SetInt("LevelIndex", i);
        prefs.SetInt("Session", i);
        t.Commit();
        prefs.SetInt("Coin", i);
        ChildProcess::Report(reportFd, i);
      }
    });
    std::int64_t reported = 0;
    while (reported < commitsBeforeKill) {
      std::optional<std::int64_t> next = child.NextReport(kReportTimeoutMs);
      ASSERT_TRUE(next.has_value()) << "the child stopped reporting";
      reported = *next;
    }
    // The child keeps committing during this pause of 1.5, 3.6 or 6.3 ms, so the kill does not
    // always fall right after a report.
    std::this_thread::sleep_for(std::chrono::microseconds(300 * commitsBeforeKill));
    EXPECT_TRUE(KilledBySigkill(child.KillAndReap()));
    // Reports sent before the kill are still in the pipe.
    while (std::optional<std::int64_t> next = child.NextReport(0)) reported = *next;

    LogCapture log;
    Storage storage(FolderOf(dir));
    ASSERT_TRUE(storage.OwnsFolder());
    const engine::PrefsStore& prefs = storage.Prefs();
    const int level = prefs.GetInt("Level", 0);
    // With 12 as the last report, round 12 is fully committed and round 13 may be: Level is 12 or
    // 13. It cannot be 14, because round 14 starts only after report 13 was sent.
    EXPECT_GE(level, reported);
    EXPECT_LE(level, reported + 1);
    EXPECT_EQ(prefs.GetInt("LevelIndex", 0), level) << "a transaction was cut in two";
    EXPECT_EQ(prefs.GetInt("Session", 0), level) << "a transaction was cut in two";
    EXPECT_GE(prefs.GetInt("Coin", 0), reported);
    EXPECT_EQ(log.Count(spdlog::level::warn), 0);
  }
}

}  // namespace
