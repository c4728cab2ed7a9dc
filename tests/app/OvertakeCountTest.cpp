// Overtakes, a tuning figure of the headless run: the player and a rival found the other way round
// from one ranking to the next, counted per race and logged as "race R overtakes K" (at info
// level with --stats, so it reaches standard error, else at debug level).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/RaceRecorder.h"
#include "game/course/Distance.h"
#include "game/course/Level.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "platform/core/Engine.h"
#include "tests/app/HeadlessLaunch.h"
#include "tests/support/LogCapture.h"

namespace {

struct Tick {
  float player;
  std::vector<float> rivals;
};

TEST(OvertakeCount, EachRivalThatChangesSidesBetweenTwoRankingsIsOnePass) {
  struct Case {
    const char* name;
    std::vector<Tick> ticks;
    int passes;
  };
  const Case cases[] = {
      {"the player passes one of two rivals", {{10, {12, 5}}, {20, {18, 15}}}, 1},
      {"a rival passes the player and is passed back", {{10, {8}}, {20, {22}}, {30, {28}}}, 2},
      {"two rivals pass the player in one tick", {{10, {8, 9}}, {12, {15, 16}}}, 2},
      {"nothing moves", {{10, {12, 8}}, {10, {12, 8}}}, 0},
      {"everyone level at the start: the first sides known are no pass", {{0, {0, 0}}, {5, {6, 4}}}, 0},
      {"a tie keeps the side it had", {{10, {12}}, {15, {15}}, {20, {21}}}, 0},
      {"a tie and then the other side is a pass", {{10, {12}}, {15, {15}}, {20, {18}}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> sides;
    int passes = 0;
    for (const Tick& t : c.ticks) passes += app::RaceRecorder::CountPassings(sides, t.player, t.rivals);
    EXPECT_EQ(passes, c.passes);
  }
}

// The count of a real race, against the ranking's own order read after every frame.
TEST(OvertakeCount, AHeadlessRaceLogsTheOvertakesTheRankingShowed) {
  for (const bool stats : {true, false}) {
    SCOPED_TRACE(stats ? "with --stats" : "without --stats");
    app::Options options = apptest::HeadlessOptions(1);
    options.seed = 2;
    options.stats = stats;
    engine::Engine engine(options.seed);
    apptest::StartOnLoadingScreen(engine, options);
    std::ostringstream out;
    app::HeadlessRun headless(engine, options, out);

    // Which rivals the ranking put ahead of the player, at each of its ticks in the race's scene.
    engine::Ref<game::Level> raced;
    bool seen = false, reloaded = false;
    uint64_t rankings = 0;
    std::set<const game::Distance*> ahead;
    int passes = 0;
    headless.afterFrame = [&] {
      game::GameManager* gm = game::GameManager::Instance();
      const engine::GameObject* levelObject = gm && gm->levelManager ? gm->levelManager->currentLevel.Get() : nullptr;
      game::Level* level = levelObject ? levelObject->GetComponent<game::Level>() : nullptr;
      if (!level || reloaded) return;
      if (!seen) {
        raced = level;
        seen = true;
      }
      if (!raced.Is(level)) {
        reloaded = true;  // the next scene: the race is over
        return;
      }
      if (level->LastRanking().count == rankings) return;
      const bool first = rankings == 0;
      rankings = level->LastRanking().count;
      std::set<const game::Distance*> now;
      for (const auto& d : gm->distances) {
        if (d && d->isPlayer) break;
        if (d) now.insert(d.Get());
      }
      if (!first)
        for (const auto& d : gm->distances)
          if (d && !d->isPlayer && ahead.count(d.Get()) != now.count(d.Get())) ++passes;
      ahead = std::move(now);
    };
    testsupport::LogCapture log;
    ASSERT_EQ(headless.Run(), 0);
    ASSERT_GT(rankings, 10u) << "a whole race was ranked";
    EXPECT_GT(passes, 0) << "this seed's race has overtakes to count";

    const std::regex line(R"(race 1 overtakes (\d+))");
    int lines = 0;
    for (const testsupport::LoggedLine& l : log.Lines()) {
      std::smatch m;
      if (!std::regex_match(l.text, m, line)) continue;
      ++lines;
      EXPECT_EQ(std::stoi(m[1]), passes);
      EXPECT_EQ(l.level, stats ? spdlog::level::info : spdlog::level::debug);
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(out.str().find("overtake"), std::string::npos) << "standard output keeps its lines";
  }
}

}  // namespace
