#pragma once
// Helpers shared by the store's tests: files written by hand, databases built with SQLite
// directly, fault hooks that undo themselves, and child processes that report through a pipe.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"
#include "tests/support/TempDir.h"

namespace storetest {

std::string PrefsPath(const testsupport::TempDir& dir);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// Overwrites one page (1-based, 4096 bytes: a store's page size) of a database file with
// garbage, as a bad sector would. With `announce`, the header's change counter moves too, as
// when something else wrote the file, so a connection that has it open reads the page again.
void DamagePage(const std::string& path, int page, bool announce);
// Runs SQL on a database file through SQLite itself; fails the test on an SQLite error.
void ExecSql(const std::string& path, const std::string& sql);
// What prefs.db holds now, read by a second store that only reads.
int StoredInt(const testsupport::TempDir& dir, const std::string& key, int defaultValue);
// What prefs.db.bak holds now (copied to a folder of its own and read there).
int BackupInt(const testsupport::TempDir& dir, const std::string& key, int defaultValue);
// An Ok data folder for the temporary folder.
engine::DataFolderResult FolderOf(const testsupport::TempDir& dir);
// Every path under a folder, to show that nothing was written.
std::string Listing(const std::string& folder);

// Whom a child runs as so that file modes bind (root ignores them): "nobody" when the tests run
// as root, else the tests' own user. Nothing when running as root without a "nobody".
struct User {
  uid_t uid;
  gid_t gid;
};
std::optional<User> UnprivilegedUser();
// Gives a folder and everything in it to the user.
void HandOver(const std::string& folder, const User& user);
// In a child: becomes the user for good, dropping every group; false when it cannot.
bool BecomeUser(const User& user);

// Installs a fault hook for one scope.
class ScopedFaultHook {
 public:
  explicit ScopedFaultHook(engine::StoreFaultHook hook) { engine::PrefsStore::SetFaultHook(std::move(hook)); }
  ~ScopedFaultHook() { engine::PrefsStore::SetFaultHook({}); }
  ScopedFaultHook(const ScopedFaultHook&) = delete;
  ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;
};

// A forked child running `body`, which reports numbers to the parent through a pipe. The child
// never returns into the test framework. The destructor kills and reaps a child still running.
class ChildProcess {
 public:
  explicit ChildProcess(std::function<void(int reportFd)> body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Called in the child: sends one number to the parent.
  static void Report(int reportFd, std::int64_t value);
  // The next number the child sent, or nothing when none comes within the time or the pipe closed.
  std::optional<std::int64_t> NextReport(int timeoutMs);
  // SIGKILL and waitpid; returns the wait status.
  int KillAndReap();

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

}  // namespace storetest
