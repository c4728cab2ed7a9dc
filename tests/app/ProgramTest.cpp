/*
 * Checks the built binary as a user meets it: exit status, the text on each stream and the files
 * it leaves. Most tests make fresh temporary folders, call Limbrush, which blocks until the
 * program has exited, and compare the ProcessRun it returns. The last test also forks a child of
 * its own, because it needs one game still running while a second starts.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using apptest::Limbrush;
using apptest::Lines;
using apptest::ProcessRun;

}  // namespace

TEST(Program, HeadlessRunTapsPlayAndReportsTheState) {
  testsupport::TempDir data;
  const ProcessRun r = Limbrush("--headless --frames 600 --data-dir " + data.Str());
  EXPECT_EQ(r.status, 0) << r.err;
  // 600 frames report as 10.0 s, so a headless frame counts as a sixtieth of a second. No race
  // ends in that time, hence the zeros.
  EXPECT_EQ(r.out,
            "summary  races 0  completed 0  gameover 0  bonus 0  chests 0  coins +0  10.0 s  stopped after 600 frames, "
            "state Play, level 1\n");
  EXPECT_TRUE(fs::exists(data.Path() / "prefs.db"));
  EXPECT_TRUE(fs::exists(data.Path() / "file.data"));
  std::ifstream record(data.Path() / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(record)), {});
  EXPECT_EQ(all, "{\"event\":\"GameplayStarted\"}\n{\"event\":\"LevelStarted\",\"level\":\"1\"}\n");
}

TEST(Program, SameSeedSameOutput) {
  // Two folders, because the second run could otherwise start from what the first one saved.
  testsupport::TempDir a, b;
  const ProcessRun first = Limbrush("--headless --frames 300 --seed 5 --data-dir " + a.Str());
  const ProcessRun second = Limbrush("--headless --frames 300 --seed 5 --data-dir " + b.Str());
  EXPECT_EQ(first.out, second.out);
}

TEST(Program, UsageErrorsAreOneLineAndStatusTwo) {
  testsupport::TempDir data;
  const std::string dir = " --data-dir " + data.Str();
  // Each bad argument follows otherwise valid ones, and the bare --frames ends the line, so it has
  // no value to take.
  for (const std::string args : {"--bogus", "--seed x", "--frames -3", "--size 0x0", "--size 12", "--frames",
                                 "--scene nowhere", "--levels -4", "--levels 0", "--levels two", "--bot-skill reckless",
                                 "--json=maybe"}) {
    const ProcessRun r = Limbrush("--headless" + dir + " " + args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(Lines(r.err), 1) << args << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << args;
  }
}

TEST(Program, HelpAndVersionExitZero) {
  for (const std::string args : {"--help", "--version"}) {
    const ProcessRun r = Limbrush(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_FALSE(r.out.empty()) << args;
  }
}

TEST(Program, DataFolderThatCannotBeAFolderIsAUsageErrorAndWritesNothing) {
  testsupport::TempDir scratch;
  const fs::path file = scratch.Path() / "a-file";
  std::ofstream(file) << "x";
  struct Case { std::string args, env; };
  const Case cases[] = {
      {"--data-dir " + file.string(), ""},
      {"--data-dir " + (file / "below").string(), ""},
      {"", "LIMBRUSH_DATA_DIR=" + file.string()},
  };
  for (const Case& c : cases) {
    const ProcessRun r = Limbrush("--headless --frames 5 " + c.args, c.env);
    EXPECT_EQ(r.status, 2) << c.args << c.env;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
  }
  // The iterator does not descend, so the one entry is a-file itself; Limbrush keeps its stderr
  // capture in a scratch folder of its own.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1) << "nothing written";
}

TEST(Program, UnusableDefaultFolderWarnsOnceAndPlaysInMemory) {
  testsupport::TempDir scratch;
  const fs::path file = scratch.Path() / "a-file";
  std::ofstream(file) << "x";
  // env -u drops a variable inherited from the caller, which could name a usable folder;
  // XDG_DATA_HOME then points below a regular file, where no folder can be made.
  const ProcessRun r = Limbrush("--headless --frames 120", "env -u LIMBRUSH_DATA_DIR XDG_DATA_HOME=" + (file / "xdg").string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "summary  races 0  completed 0  gameover 0  bonus 0  chests 0  coins +0  2.0 s  stopped after 120 frames, "
            "state Start, level 1\n");
  int warnings = 0;
  for (size_t at = r.err.find("[warning]"); at != std::string::npos; at = r.err.find("[warning]", at + 1)) ++warnings;
  EXPECT_EQ(warnings, 1) << r.err;
}

TEST(Program, SecondGameOnTheSameFolderDoesNotOverwriteTheFirst) {
  testsupport::TempDir data;
  // The first game holds the folder for its whole run; the second plays in memory beside it.
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(LIMBRUSH_BINARY, LIMBRUSH_BINARY, "--headless", "--frames", "100000000", "--data-dir", data.Str().c_str(),
          static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit keeps the child from running the test runner's exit
    // handlers.
    _exit(127);
  }
  // Waits up to 5 s (500 x 10 ms) for the backup file, taken as the sign that the first game has
  // opened the folder; a second game started sooner might get there first.
  for (int i = 0; i < 500 && !fs::exists(data.Path() / "prefs.db.bak"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const ProcessRun second = Limbrush("--headless --frames 60 --data-dir " + data.Str());
  // The huge frame count keeps the child running, so it is killed, then reaped.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.err.find("[warning]"), std::string::npos) << second.err;
}
