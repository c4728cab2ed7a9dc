// Each way of playing (the window, headless, the monkey, a scene without races) takes the
// options it uses and refuses the ones it would pass over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/PrefsStore.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

using apptest::Limbrush;
using apptest::Lines;
using apptest::ProcessRun;

TEST(PlayModeOptions, AnOptionTheModeWouldIgnoreIsOneLineNamingItAndStatusTwo) {
  struct Case {
    std::string args;
    const char* option;  // named on the line
    const char* mode;    // and the way of playing that passes it over
  };
  const Case cases[] = {
      {"--json", "--json", "window"},
      {"--json --frames 5", "--json", "window"},
      {"--levels 2", "--levels", "--bot"},
      {"--bot-skill lose", "--bot-skill", "--bot"},
      {"--screenshot ''", "--screenshot", "PNG"},
      {"--headless --screenshot SHOT", "--screenshot", "--headless"},
      {"--headless --frames 5 --screenshot SHOT", "--screenshot", "--headless"},
      {"--headless --uncapped", "--uncapped", "--headless"},
      {"--headless --bot", "--bot", "--headless"},
      {"--headless --monkey --screenshot SHOT", "--screenshot", "--headless"},
      {"--headless --scene demo --levels 2", "--levels", "demo"},
      {"--bot --scene playground --levels 1", "--levels", "playground"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testsupport::TempDir scratch;
    std::string args = c.args;
    if (const size_t at = args.find("SHOT"); at != std::string::npos) args.replace(at, 4, (scratch.Path() / "s.png").string());
    const ProcessRun r = Limbrush("--data-dir " + (scratch.Path() / "data").string() + " " + args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.mode), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(scratch.Path())) << "nothing written";
  }
}

TEST(PlayModeOptions, AHeadlessSceneWithoutRacesIsShownForAFixedTimeAndEndsWell) {
  for (const char* scene : {"demo", "playground"}) {
    SCOPED_TRACE(scene);
    testsupport::TempDir data;
    const ProcessRun r = Limbrush(std::string("--headless --scene ") + scene + " --data-dir " + data.Str());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("stopped after 600 frames"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("stuck"), std::string::npos) << r.err;
  }
}

TEST(PlayModeOptions, TheBotInTheWindowPlaysTheRacesAskedForThenTheProgramEnds) {
  testsupport::TempDir data;
  // The frame count is far beyond one race: the race count is what ends the run.
  const ProcessRun r = Limbrush("--bot --levels 1 --uncapped --frames 1000000 --size 180x320 --data-dir " + data.Str());
  ASSERT_EQ(r.status, 0) << r.err;
  engine::PrefsStore store(data.Str(), engine::PrefsAccess::Owner);
  EXPECT_EQ(store.GetInt("Level", 1), 2) << "the race was completed and its level passed";
  EXPECT_GT(store.GetInt("Coin", 0), 0) << "and what it banked is stored";
}
