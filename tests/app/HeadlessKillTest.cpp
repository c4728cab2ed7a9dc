// The built program killed with SIGKILL at seeded random moments of a headless run, then started
// again on the same folder. The kill leaves no lock that blocks and no store that needs mending;
// the level and the session moved together at every saved level (never one without the other,
// never twice); and the next launch plays on from there, banking each coin exactly once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/Scenes.h"
#include "game/flow/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Storage.h"
#include "tests/app/HeadlessLaunch.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kSeed = "3";

struct Stored {
  int level, session, levelUp, coin, key;
};

// The bonus rule of the game scene as it ships: which sessions play a bonus level.
struct BonusRule {
  bool on = false;
  int step = 0;
};

BonusRule GameSceneBonusRule() {
  engine::Engine engine(1);
  engine.SetService<engine::Storage>(std::make_shared<engine::Storage>());
  content::RegisterScenes(engine::SceneManager::Get());
  engine::SceneManager::Get().LoadSceneNow(content::kGameScene);
  engine.RunFrame(1.0 / 60.0);
  for (engine::GameObject* root : engine.ActiveScene()->Roots())
    if (auto* levels = root->GetComponent<game::LevelManager>()) return {levels->hasBonusLevel, levels->bonusLevelStep};
  ADD_FAILURE() << "the game scene has no level manager";
  return {};
}

pid_t StartHeadless(const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(LIMBRUSH_BINARY, LIMBRUSH_BINARY, "--headless", "--levels", "100000", "--seed", kSeed, "--data-dir",
          folder.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Opens the folder as the next start of the game does, and reads the progress.
Stored Reopen(const std::string& folder) {
  testsupport::LogCapture log;
  engine::Storage storage(engine::ResolveDataFolder(folder, engine::Environment::FromMap({})));
  EXPECT_TRUE(storage.OwnsFolder()) << "the killed game's lock is gone with it";
  EXPECT_FALSE(storage.IsInMemory());
  EXPECT_EQ(log.Count(spdlog::level::warn), 0) << "nothing to mend: a kill mid-commit is rolled back by SQLite";
  const engine::PrefsStore& p = storage.Prefs();
  return {p.GetInt("Level", 1), p.GetInt("Session", 1), p.GetInt("LevelUp", 0), p.GetInt("Coin", 0),
          p.GetInt("Key", 0)};
}

class HeadlessKill : public testing::TestWithParam<unsigned> {};

TEST_P(HeadlessKill, AKilledRunLeavesWholeProgressAndTheNextLaunchPlaysOnFromIt) {
  const BonusRule bonus = GameSceneBonusRule();
  std::mt19937 random(GetParam());
  // Kill moments from the start-up to a few races in; all the runs go at once.
  std::vector<int> killAtMs;
  for (int i = 0; i < 3; ++i) killAtMs.push_back(std::uniform_int_distribution<int>(30, 1800)(random));
  std::vector<std::unique_ptr<testsupport::TempDir>> dirs;
  std::vector<pid_t> children;
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < killAtMs.size(); ++i) {
    dirs.push_back(std::make_unique<testsupport::TempDir>());
    children.push_back(StartHeadless(dirs.back()->Str()));
  }
  for (size_t i = 0; i < children.size(); ++i) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(killAtMs[i]));
    kill(children[i], SIGKILL);
  }
  for (pid_t child : children) waitpid(child, nullptr, 0);

  for (size_t i = 0; i < dirs.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "killed after " << killAtMs[i] << " ms");
    const std::string folder = dirs[i]->Str();
    const Stored s = Reopen(folder);
    // Every saved level moved "Session" on, and "Level" too unless it was a bonus level.
    int bonusSessions = 0;
    for (int session = 1; session < s.session; ++session)
      if (bonus.on && game::LevelManager::IsBonusSession(session, bonus.step)) ++bonusSessions;
    EXPECT_GE(s.session, 1);
    EXPECT_EQ(s.level, s.session - bonusSessions) << "Level and Session were saved apart, or one of them twice";
    EXPECT_GE(s.coin, 0);
    EXPECT_GE(s.key, 0);
    EXPECT_LE(s.key, 3);

    // The next launch, played to its end: it starts at the stored level and banks what it says.
    const apptest::ProcessRun next =
        apptest::Limbrush(std::string("--headless --levels 1 --seed ") + kSeed + " --data-dir " + folder);
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err.find("[warning]"), std::string::npos) << next.err;
    const apptest::Output out = apptest::ParseOutput(next.out);
    ASSERT_EQ(out.races.size(), 1u) << next.out;
    ASSERT_EQ(out.summaries.size(), 1u) << next.out;
    EXPECT_EQ(out.races[0].level, s.level) << "it plays on from the stored level";
    const Stored after = Reopen(folder);
    const size_t at = out.summaries[0].find("coins ");
    ASSERT_NE(at, std::string::npos);
    const int net = std::stoi(out.summaries[0].substr(at + 6));
    EXPECT_EQ(after.coin, s.coin + net) << "each coin of the launch banked once, each purchase charged once";
    EXPECT_EQ(after.session, s.session + (out.races[0].completed ? 1 : 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HeadlessKill, testing::Values(11u, 12u));

}  // namespace
