/*
 * Works on a store's folder from outside the store under test: handles its files as raw bytes or
 * through SQLite, and reads values back through separate PrefsStore objects. ChildProcess forks a
 * body whose numbers come back through a pipe, eight bytes each. HandOver needs root to change
 * owners, so it has to run before BecomeUser gives root up.
 */
#include "tests/platform/store/StoreTestHelpers.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace storetest {

namespace fs = std::filesystem;

std::string PrefsPath(const testsupport::TempDir& dir) { return (dir.Path() / "prefs.db").string(); }

// A file that cannot be opened gives an empty string, just as an empty file does, and no test
// failure.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void DamagePage(const std::string& path, int page, bool announce) {
  // Opening for both reading and writing keeps the other pages and fails on a missing file instead
  // of creating one.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  ASSERT_TRUE(file.is_open()) << path;
  std::string garbage(4096, '\0');
  // The bytes start 0xA5, 0xA2 and run through all 256 values before repeating.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(0xA5 ^ (i * 7));
  // Pages count from 1, so page 2 starts at byte 4096.
  file.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  if (announce) {
    // Bytes 24-27 of the header: the file change counter.
    char counter[4];
    file.seekg(24);
    file.read(counter, 4);
    // The counter is big-endian, so this is its lowest byte. From 255 it wraps to 0 without a
    // carry, which still makes the counter differ. The seek before the write is required when a
    // file stream turns from reading to writing.
    counter[3] = static_cast<char>(counter[3] + 1);
    file.seekp(24);
    file.write(counter, 4);
  }
  ASSERT_TRUE(file.good()) << path;
}

void ExecSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
  // The message is allocated only on an error; sqlite3_free accepts null.
  sqlite3_free(error);
  sqlite3_close(db);
}

int StoredInt(const testsupport::TempDir& dir, const std::string& key, int defaultValue) {
  engine::PrefsStore reader(dir.Str(), engine::PrefsAccess::ReadCopy);
  return reader.GetInt(key, defaultValue);
}

int BackupInt(const testsupport::TempDir& dir, const std::string& key, int defaultValue) {
  // The copy takes the name prefs.db so that StoredInt finds it, and the backup itself is not
  // opened as a database. Without a backup, copy_file throws.
  testsupport::TempDir copy;
  fs::copy_file(dir.Path() / "prefs.db.bak", copy.Path() / "prefs.db");
  return StoredInt(copy, key, defaultValue);
}

engine::DataFolderResult FolderOf(const testsupport::TempDir& dir) {
  return engine::ResolveDataFolder(dir.Str(), engine::Environment::FromMap({}));
}

std::string Listing(const std::string& folder) {
  std::string listing;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) listing += entry.path().string() + "\n";
  return listing;
}

std::optional<User> UnprivilegedUser() {
  if (geteuid() != 0) return User{geteuid(), getegid()};
  const passwd* nobody = getpwnam("nobody");
  // A "nobody" with uid 0 would be root again, and file modes would not bind.
  if (!nobody || nobody->pw_uid == 0) return std::nullopt;
  return User{nobody->pw_uid, nobody->pw_gid};
}

void HandOver(const std::string& folder, const User& user) {
  if (geteuid() != 0) return;  // already the user's
  // The iterator does not yield the folder itself, so it is done first. lchown changes a symbolic
  // link and not its target, which may lie outside the folder.
  EXPECT_EQ(lchown(folder.c_str(), user.uid, user.gid), 0) << folder;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    EXPECT_EQ(lchown(entry.path().c_str(), user.uid, user.gid), 0) << entry.path();
}

bool BecomeUser(const User& user) {
  if (geteuid() == user.uid) return true;
  // Groups go first, since after setuid the process may no longer change them. A false result can
  // leave the change half done.
  return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0 && geteuid() == user.uid;
}

ChildProcess::ChildProcess(std::function<void(int reportFd)> body) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return;
  }
  // Output still buffered at the fork would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  pid_ = fork();
  // Leaving through _exit skips the destructors of the caller's objects, so the child cannot
  // delete a temporary folder the parent still uses. Status 3 means the body threw, 4 a failed
  // report.
  if (pid_ == 0) {
    close(fds[0]);
    try {
      body(fds[1]);
    } catch (...) {
      _exit(3);
    }
    _exit(0);
  }
  // While the parent held this end open, the pipe would never report its end after the child died.
  close(fds[1]);
  readFd_ = fds[0];
  if (pid_ < 0) ADD_FAILURE() << "fork failed";
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) KillAndReap();
  if (readFd_ >= 0) close(readFd_);
}

void ChildProcess::Report(int reportFd, std::int64_t value) {
  // Eight bytes are far below PIPE_BUF: each report arrives whole.
  if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
}

std::optional<std::int64_t> ChildProcess::NextReport(int timeoutMs) {
  if (readFd_ < 0) return std::nullopt;
  pollfd p{readFd_, POLLIN, 0};
  int ready;
  // An interrupted wait starts again with the full time.
  do ready = poll(&p, 1, timeoutMs);
  while (ready < 0 && errno == EINTR);
  if (ready <= 0) return std::nullopt;
  std::int64_t value = 0;
  ssize_t got;
  do got = read(readFd_, &value, sizeof value);
  while (got < 0 && errno == EINTR);
  // A closed pipe also wakes poll; read then gives 0 bytes, which counts as no report. Reports
  // sent before the child died can still be read.
  if (got != sizeof value) return std::nullopt;
  return value;
}

int ChildProcess::KillAndReap() {
  int status = 0;
  if (pid_ <= 0) return status;
  kill(pid_, SIGKILL);
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Forgetting the pid keeps a second call or the destructor from killing an unrelated process
  // that was given the same number.
  pid_ = -1;
  return status;
}

}  // namespace storetest
