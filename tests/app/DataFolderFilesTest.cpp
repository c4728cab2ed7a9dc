// The program against a data folder in odd shape: a store that cannot be used, names taken by
// something that is no regular file, a folder another game owns, a save file that keeps failing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/FolderLock.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using apptest::Limbrush;
using apptest::ProcessRun;

// A start that waits on a FIFO ends here instead of holding the test.
const std::string kWithTimeout = "timeout 30";

std::string Headless(const std::string& folder, const std::string& more) {
  return "--headless " + more + " --data-dir " + folder;
}

// The warning and error lines a run printed.
std::vector<std::string> Complaints(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) lines.push_back(line);
  return lines;
}

// Every file under a folder with its size and a hash of its bytes, to show that nothing was
// written there (short enough to read when it differs).
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> all;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    if (entry.is_regular_file()) bytes << in.rdbuf();
    const std::string text = bytes.str();
    all[entry.path().filename().string()] =
        std::to_string(text.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(text));
  }
  return all;
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(DataFolderFiles, TheLastGoodCopyCarriesTheProgressWhenPrefsIsAFolder) {
  testsupport::TempDir played, broken;
  ASSERT_EQ(Limbrush(Headless(played.Str(), "--levels 4")).status, 0);
  fs::copy(played.Path(), broken.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove(broken.Path() / "prefs.db");
  fs::create_directory(broken.Path() / "prefs.db");

  const ProcessRun sound = Limbrush(Headless(played.Str(), "--levels 1"));
  const ProcessRun r = Limbrush(Headless(broken.Str(), "--levels 1"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, sound.out) << "the same level with the same coins";
  ASSERT_EQ(Complaints(r.err).size(), 1u) << r.err;
  EXPECT_NE(Complaints(r.err)[0].find("restored the last good copy"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_directory(broken.Path() / "prefs.db.broken")) << "kept aside as it was";
}

TEST(DataFolderFiles, AFifoAtAnyOfTheFolderNamesNeverHoldsTheStart) {
  const struct {
    const char* name;
    const char* said;  // what its one line says
  } cases[] = {
      {"prefs.db", "restored the last good copy"},
      {"prefs.db-journal", "restored the last good copy"},
      {"limbrush.log", "logging to standard error only"},
      {"analytics.jsonl", "its events are dropped"},
      {"file.data", "could not be"},
      {"limbrush.lock", "cannot be locked"},
  };
  testsupport::TempDir reference;
  ASSERT_EQ(Limbrush(Headless(reference.Str(), "--frames 30")).status, 0);
  const ProcessRun expected = Limbrush(Headless(reference.Str(), "--frames 240"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir data;
    ASSERT_EQ(Limbrush(Headless(data.Str(), "--frames 30")).status, 0);
    const fs::path at = data.Path() / c.name;
    fs::remove(at);
    ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
    const ProcessRun r = Limbrush(Headless(data.Str(), "--frames 240"), kWithTimeout);
    EXPECT_EQ(r.status, 0) << "124 is the timeout: the start hung\n" << r.err;
    EXPECT_EQ(r.out, expected.out);
    const std::vector<std::string> complaints = Complaints(r.err);
    ASSERT_EQ(complaints.size(), 1u) << r.err;
    EXPECT_NE(complaints[0].find(c.name), std::string::npos) << complaints[0];
    EXPECT_NE(complaints[0].find(c.said), std::string::npos) << complaints[0];
  }
}

TEST(DataFolderFiles, ASecondGameWritesNothingInAFolderAnotherGameOwns) {
  testsupport::TempDir data;
  ASSERT_EQ(Limbrush(Headless(data.Str(), "--levels 1")).status, 0);
  const std::map<std::string, std::string> before = Contents(data.Path());
  // This test stands for the first game: it holds the folder's lock while the second one plays.
  engine::FolderLock owner(data.Str());
  ASSERT_TRUE(owner.Owned());
  const ProcessRun second = Limbrush(Headless(data.Str(), "--levels 2"));
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(CountOf(second.out, "completed"), 3) << "two races and the summary\n" << second.out;
  EXPECT_NE(second.out.find("race 1  level 2"), std::string::npos) << "it plays on from what is stored\n" << second.out;
  const std::vector<std::string> complaints = Complaints(second.err);
  ASSERT_EQ(complaints.size(), 1u) << second.err;
  EXPECT_NE(complaints[0].find("in use by another running game"), std::string::npos);
  EXPECT_EQ(Contents(data.Path()), before) << "not its log, its analytics record, its save file nor its store";
}

TEST(DataFolderFiles, ALastingSaveFileFaultIsOneLinePerProcess) {
  testsupport::TempDir data;
  fs::create_directory(data.Path() / "file.data");
  const ProcessRun r = Limbrush(Headless(data.Str(), "--levels 4"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountOf(r.out, "race "), 4) << r.out;
  EXPECT_EQ(CountOf(r.err, "[error]"), 1) << r.err;
  EXPECT_EQ(CountOf(r.err, "file.data"), 1) << r.err;
}

TEST(DataFolderFiles, ASaveFileThatCannotBeMadeInAReadOnlyFolderIsOneLinePerProcess) {
  // Root writes into a read-only folder; the game runs as "nobody" through setpriv for the modes to bind.
  std::string asUser;
  if (geteuid() == 0) {
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root without setpriv to drop to nobody";
    asUser = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
  }
  testsupport::TempDir data;
  ASSERT_EQ(Limbrush(Headless(data.Str(), "--frames 30")).status, 0);
  fs::remove(data.Path() / "file.data");
  if (geteuid() == 0) {
    ASSERT_EQ(std::system(("chown -R nobody:nogroup " + data.Str()).c_str()), 0);
  }
  chmod(data.Str().c_str(), 0555);
  // The checkout may lie under a folder only root can enter: the unprivileged run plays a copy of
  // the program and its content files that everyone can read.
  testsupport::TempDir install;
  const fs::path program = install.Path() / "limbrush";
  fs::copy_file(LIMBRUSH_BINARY, program);
  fs::copy(fs::path(LIMBRUSH_BINARY).parent_path() / "data", install.Path() / "data", fs::copy_options::recursive);
  fs::permissions(install.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  const ProcessRun r = apptest::RunProgram(program.string(), Headless(data.Str(), "--levels 3"), asUser);
  chmod(data.Str().c_str(), 0755);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountOf(r.out, "race "), 3) << r.out;
  EXPECT_EQ(CountOf(r.err, "[error]"), 1) << r.err;
  EXPECT_EQ(CountOf(r.err, "file.data could not be created: Permission denied"), 1) << r.err;
}
