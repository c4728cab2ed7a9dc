// Monkey play on the real game, in this process: a sound game plays its minutes and ends with
// its summary; a game broken in one place (by the test, between frames) ends the run at that
// frame with status 1 and the one line that names the seed, the frame and what broke.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "app/HeadlessRun.h"
#include "app/MonkeyPlay.h"
#include "game/body/Health.h"
#include "game/course/Distance.h"
#include "game/course/Level.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/screens/GameOverPanel.h"
#include "game/screens/HUDPanel.h"
#include "game/runners/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/app/HeadlessLaunch.h"

namespace {

struct MonkeyRun {
  int status = -1;
  std::string out;
  std::string err;
  int64_t brokenAt = -1;  // the frame the test broke the game, if it did
};

// Plays the monkey on the real scenes and an in-memory store. `breakGame` runs after every frame
// and returns true on the frame it broke something.
MonkeyRun PlayMonkey(uint64_t seed, double minutes, const std::function<bool(game::GameManager&)>& breakGame) {
  app::Options options;
  options.headless = true;
  options.monkey = true;
  options.seed = seed;
  options.minutes = minutes;
  engine::Engine engine(seed);
  apptest::StartOnLoadingScreen(engine, options);
  std::ostringstream out, err;
  MonkeyRun run;
  app::HeadlessRun headless(engine, options, out);
  int64_t frame = 0;
  headless.afterFrame = [&] {
    ++frame;
    game::GameManager* gm = game::GameManager::Instance();
    if (breakGame && gm && run.brokenAt < 0 && breakGame(*gm)) run.brokenAt = frame;
  };
  app::MonkeyPlay monkey(options, out, err);
  run.status = headless.Run(monkey);
  run.out = out.str();
  run.err = err.str();
  return run;
}

game::Health* Runner(game::GameManager& gm, bool player) {
  for (game::Health* h : gm.GetScene().FindObjectsOfType<game::Health>())
    if (h->isPlayer == player) return h;
  return nullptr;
}

TEST(MonkeyPlay, ASoundGamePlaysItsMinutesAndEndsWithItsSummary) {
  const MonkeyRun run = PlayMonkey(5, 1.0, nullptr);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  static const std::regex summary(R"(^summary  monkey  seed 5  races [1-9]\d*  .*  60\.0 s  events .*\n$)");
  EXPECT_TRUE(std::regex_match(run.out, summary)) << run.out;
}

TEST(MonkeyPlay, AGameBrokenInOnePlaceEndsTheRunAtThatFrameWithOneLine) {
  struct Case {
    const char* name;
    std::function<bool(game::GameManager&)> breakGame;
    const char* says;  // what the line says after "monkey: seed 3 frame F: "
  };
  int countdown = 0;
  const Case cases[] = {
      {"a request stored as a state",
       [](game::GameManager& gm) {
         if (!gm.CheckState(game::GameState::Play)) return false;
         gm.gameState = game::GameState::Replay;
         return true;
       },
       "the state is Start, Play, GameOver or Completed between frames: it is 4 (Replay)"},
      {"a racing rival slowed by no loss",
       [](game::GameManager& gm) {
         if (!gm.CheckState(game::GameState::Play)) return false;
         Runner(gm, false)->speed = 4.0f;
         return true;
       },
       "a racing runner's speed is 5 - 0.2 x parts lost: Rival"},
      {"a placement the ranking did not give",
       [](game::GameManager& gm) {
         game::Level* level = gm.levelManager->currentLevel->GetComponent<game::Level>();
         if (level->LastRanking().count == 0) return false;
         gm.panelManager->hudPanel->GetComponent<game::HUDPanel>()->placementText->text = "9th";
         return true;
       },
       "the placement shown lies between 1 + the runners ahead and the runners at or ahead: ranking 1 shows 9"},
      {"two leader markers",
       [](game::GameManager& gm) {
         game::Level* level = gm.levelManager->currentLevel->GetComponent<game::Level>();
         if (level->LastRanking().count == 0 || !gm.CheckState(game::GameState::Play)) return false;
         for (auto& d : gm.distances) d->ShowLeaderMarker();
         return true;
       },
       "exactly one leader marker shows in Play after the first ranking: 5 show"},
      {"a player that runs on after its game over",
       [](game::GameManager& gm) {
         if (!gm.CheckState(game::GameState::GameOver)) return false;
         Runner(gm, true)->speed = 2.0f;  // again each frame, until the next step looks
         return false;
       },
       // Which of the two speed rules sees it first depends on how the race ended: a player who
       // lost its last part keeps the speed the loss left, and only later changes are judged.
       "Player speed 2.0000"},
      {"a stopped rival that sets off again",
       [&countdown](game::GameManager& gm) {
         if (!gm.CheckState(game::GameState::GameOver) || ++countdown < 30) return false;
         Runner(gm, false)->speed += 1.0f;
         return true;
       },
       "after its race a runner's speed changes only by -0.2 per part lost and +0.2 per part restored: Rival"},
      {"a negative total stored",
       [](game::GameManager& gm) {
         if (!gm.CheckState(game::GameState::Play)) return false;
         engine::Prefs().SetInt("Coin", -3);
         return true;
       },
       "the stored coin total never goes negative: 0 -> -3"},
      {"coins taken without a purchase",
       [&countdown](game::GameManager& gm) {
         if (!gm.CheckState(game::GameState::Play)) return false;
         engine::Prefs().SetInt("Coin", ++countdown == 1 ? 50 : 40);  // banked, then taken
         return countdown == 2;
       },
       "the stored coin total drops only by a purchase: 50 -> 40 with 0 purchase(s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    countdown = 0;
    const MonkeyRun run = PlayMonkey(3, 2.0, c.breakGame);
    EXPECT_EQ(run.status, 1) << run.out;
    const std::string start = "monkey: seed 3 frame ";
    ASSERT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    const std::string rest = run.err.substr(start.size());
    const std::string frame = rest.substr(0, rest.find(':'));
    EXPECT_NE(rest.find(std::string(": ") + c.says), std::string::npos) << run.err;
    if (run.brokenAt > 0) {
      EXPECT_EQ(frame, std::to_string(run.brokenAt)) << "the frame it broke in";
    }
    EXPECT_NE(run.out.find("summary  monkey  seed 3"), std::string::npos) << run.out;
  }
}

}  // namespace

namespace {

int SummaryCount(const std::string& summary, const std::string& name) {
  const std::smatch m = [&] {
    std::smatch found;
    std::regex_search(summary, found, std::regex("  " + name + " (\\d+)"));
    return found;
  }();
  return m.empty() ? -1 : std::stoi(m[1]);
}

}  // namespace

// Its steering share follows the road, so races end both ways and the screens after a win (the
// level-complete screen, the chest room) come under the watch too.
TEST(MonkeyPlay, RacesEndBothWaysAndTheChestRoomIsReached) {
  int chests = 0;
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    const MonkeyRun run = PlayMonkey(seed, 10.0, nullptr);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_GT(SummaryCount(run.out, "completed"), 0) << run.out;
    EXPECT_GT(SummaryCount(run.out, "gameover"), 0) << run.out;
    EXPECT_GT(SummaryCount(run.out, "steer"), 0) << run.out;
    chests += SummaryCount(run.out, "chests");
  }
  EXPECT_GT(chests, 0);
}
