// Monkey play from the command line: what --monkey and --minutes take, that --monkey is headless
// only, and that one seed plays the same run twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using apptest::Limbrush;
using apptest::Lines;
using apptest::ProcessRun;

// Keeps the parse result next to the text it printed, so a test can check both sides of a command
// line: an accepted one says nothing, a refused one gives its exit status and a single line.
struct Parsed {
  app::ParseResult result;
  std::string err;
};

// Parses a command line in this process, with what it says on standard error.
Parsed Parse(std::vector<std::string> args) {
  // The program name takes the place of argv[0]. It goes in before any pointer is taken, because
  // inserting moves the strings.
  args.insert(args.begin(), "limbrush");
  std::vector<char*> argv;
  // By reference, so the pointers lead into args itself, which lives until Parse returns; a copy
  // would die with each pass of the loop.
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  Parsed p{app::ParseOptions(static_cast<int>(argv.size()), argv.data()), ""};
  // The old buffer must be back before err goes out of scope, or later writes to std::cerr would
  // reach a destroyed stream.
  std::cerr.rdbuf(old);
  p.err = err.str();
  return p;
}

TEST(MonkeyCommandLine, TakesMinutesAboveZeroAndTenByDefault) {
  struct Case {
    std::vector<std::string> args;
    double minutes;
    uint64_t seed;
  };
  // 100000 is the highest minutes value tried here, and 100000.5 is refused in the next test. The
  // long seed is 2^64 - 1, the largest a uint64_t holds, so it would not survive a signed or
  // double conversion.
  const Case cases[] = {
      {{"--headless", "--monkey"}, 10.0, 1},
      {{"--headless", "--monkey", "--minutes", "0.5"}, 0.5, 1},
      {{"--headless", "--monkey", "--minutes", ".25"}, 0.25, 1},
      {{"--headless", "--monkey", "--minutes", "1e1"}, 10.0, 1},
      {{"--headless", "--monkey", "--minutes", "100000"}, 100000.0, 1},
      {{"--headless", "--monkey", "--seed", "18446744073709551615"}, 10.0, 18446744073709551615ull},
      {{"--headless", "--monkey", "--seed", "007"}, 10.0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Parsed p = Parse(c.args);
    ASSERT_TRUE(p.result.options) << p.err;
    EXPECT_TRUE(p.result.options->monkey);
    EXPECT_TRUE(p.result.options->headless);
    EXPECT_EQ(p.result.options->minutes, c.minutes);
    EXPECT_EQ(p.result.options->seed, c.seed);
    EXPECT_EQ(p.err, "");
  }
  const Parsed bot = Parse({"--headless"});
  ASSERT_TRUE(bot.result.options);
  EXPECT_FALSE(bot.result.options->monkey) << "the bot plays unless asked";
}

TEST(MonkeyCommandLine, RefusesBadMinutesInOneLineWithStatusTwo) {
  // Beyond zero, negatives and plain words: nan fails every range comparison, 1e999 overflows a
  // double, 5s has a tail after a valid number, and strtod alone would take " 5", "0x5" and "+5".
  for (const char* minutes : {"0", "-0.5", "", "ten", "5s", "nan", "inf", "1e999", "100000.5", " 5", "0x5", "+5"}) {
    SCOPED_TRACE(minutes);
    const Parsed p = Parse({"--headless", "--monkey", "--minutes", minutes});
    EXPECT_FALSE(p.result.options);
    EXPECT_EQ(p.result.exitStatus, 2);
    EXPECT_EQ(Lines(p.err), 1) << p.err;
    EXPECT_NE(p.err.find("--minutes"), std::string::npos) << p.err;
  }
}

TEST(MonkeyCommandLine, IsHeadlessOnlyAndRefusedBeforeAnythingIsWritten) {
  for (const char* args : {"--monkey", "--monkey --minutes 1", "--monkey --seed 3"}) {
    SCOPED_TRACE(args);
    testsupport::TempDir scratch;
    // A path inside the scratch folder that does not exist yet, so finding it after the run would
    // mean the program had created it.
    const fs::path data = scratch.Path() / "data";
    const ProcessRun r = Limbrush("--data-dir " + data.string() + " " + args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("--monkey requires --headless"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(fs::exists(data));
  }
}

TEST(MonkeyCommandLine, OneSeedOnAFreshFolderPlaysTheSameRunTwice) {
  // Each call plays on its own new folder, so the second run cannot start from progress the first
  // one stored.
  auto play = [](uint64_t seed) {
    testsupport::TempDir data;
    return Limbrush("--headless --monkey --minutes 0.5 --seed " + std::to_string(seed) + " --data-dir " + data.Str());
  };
  const ProcessRun first = play(21);
  const ProcessRun second = play(21);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(first.out, second.out);
  // Half a minute must show as 30.0 s. The counts are left open here, since the comparison above
  // already holds them equal between the two runs.
  static const std::regex summary(
      R"(^summary  monkey  seed 21  races \d+  completed \d+  gameover \d+  chests \d+  frames \d+  30\.0 s  events button-tap \d+  tap \d+  drag \d+  key \d+  focus-loss \d+  slowmo \d+  steer \d+\n$)");
  EXPECT_TRUE(std::regex_match(first.out, summary)) << first.out;
  EXPECT_NE(play(22).out, first.out) << "another seed plays another run";
}

}  // namespace
