/*
 * Kills a process that is saving without pause and checks that what it leaves on disk belongs to
 * one whole save. The forked child saves once, sends a byte through a pipe and carries on; the
 * parent waits for that byte, sleeps briefly, kills the child and opens the same folder itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/store/DataFolder.h"
#include "tests/game/flow/SpineFixture.h"
#include "tests/support/TempDir.h"

using namespace flowtest;

namespace {

std::shared_ptr<engine::Storage> StorageOn(const std::string& dir) {
  return std::make_shared<engine::Storage>(engine::ResolveDataFolder(dir, engine::Environment::FromMap({})));
}

// Saves levels without end until killed; tells the parent once the first save is on disk.
[[noreturn]] void SaveForever(const std::string& dir, int readyFd) {
  SpineOptions o;
  o.normalLevels = 100000;  // no random re-pick: LevelIndex stays Level - 1
  SpineFixture f(o, StorageOn(dir));
  f.Frames();
  f.Levels().SaveLevel();
  const char byte = 1;
  (void)!write(readyFd, &byte, 1);
  for (;;) f.Levels().SaveLevel();
}

}  // namespace

TEST(SaveLevelKill, KillAtAnyMomentLeavesTheFourKeysAllOldOrAllNew) {
  for (int trial = 0; trial < 12; ++trial) {
    testsupport::TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      // This call never returns, so the child cannot run on into the parent's checks.
      SaveForever(dir.Str(), pipeFds[1]);
    }
    // With the parent's write end closed, the read below returns 0 instead of blocking forever if
    // the child dies early.
    close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
    close(pipeFds[0]);
    // The sleep grows from 0.3 ms to 19 ms over the trials, so the kill lands at different points.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + trial * 1700));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting here makes sure the child is gone before its folder is opened again.
    waitpid(child, &status, 0);

    SpineOptions o;
    o.normalLevels = 100000;
    SpineFixture f(o, StorageOn(dir.Str()));
    const int level = f.Prefs().GetInt("Level", 1);
    EXPECT_GE(level, 2) << "the first save was committed before the kill";
    // A whole save keeps these in step: the first leaves Level 2, LevelIndex 1 and Session 2. A
    // mix of old and new values breaks an equality.
    EXPECT_EQ(f.Prefs().GetInt("LevelIndex", 0), level - 1) << "trial " << trial;
    EXPECT_EQ(f.Prefs().GetInt("Session", 1), level) << "trial " << trial;
    EXPECT_EQ(f.Prefs().GetInt("LevelUp", 0), 0) << "the restart consumed the flag";
  }
}
