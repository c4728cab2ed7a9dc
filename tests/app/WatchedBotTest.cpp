// The invariants of monkey play, watched while the bot plays: the monkey's random play rarely
// finishes a race, the bot finishes them, so its runs bring what the monkey's seldom do (rivals
// stopping at the finish, completed races, the level-complete screen and the chest room with its
// purchases) under the same watch.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/monkey/MonkeyWatch.h"
#include "content/Scenes.h"
#include "game/flow/GameManager.h"
#include "game/movement/WalkerController.h"
#include "game/runners/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "tests/app/HeadlessLaunch.h"
#include "tests/support/TempDir.h"

namespace {

struct Watched {
  apptest::Launch launch;
  std::string broken;       // the first broken invariant, "" for none
  int rivalsAtFinish = 0;   // rivals seen stopped at the finish
};

Watched PlayWatched(int64_t levels, app::BotSkill skill, uint64_t seed,
                    const std::function<void(engine::Scene&)>& buildGameScene = nullptr) {
  testsupport::TempDir data;
  app::Options options = apptest::HeadlessOptions(levels, skill);
  options.seed = seed;
  Watched w;
  std::optional<app::MonkeyWatch> watch;
  engine::Ref<game::GameManager> scene;
  int inThisRace = 0;
  w.launch = apptest::PlayHeadless(data.Str(), options, buildGameScene, [&] {
    if (!watch) watch.emplace().Install(engine::Engine::Get());
    if (const std::optional<std::string> broken = watch->AfterFrame(); broken && w.broken.empty()) w.broken = *broken;
    // The most rivals seen stopped at the finish at once in each race's scene, on the race's
    // end screen or after it (rivals run on while the player looks at it).
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || gm->CheckState(game::GameState::Start) || gm->CheckState(game::GameState::Play)) return;
    if (!scene.Is(gm)) {
      scene = gm;
      w.rivalsAtFinish += inThisRace;
      inThisRace = 0;
    }
    int stopped = 0;
    for (const game::EnemyController* rival : gm->GetScene().FindObjectsOfType<game::EnemyController>())
      if (rival->StoppedAtFinish()) ++stopped;
    if (stopped > inThisRace) inThisRace = stopped;
  });
  w.rivalsAtFinish += inThisRace;
  return w;
}

TEST(WatchedBot, CompletedRacesAndAChestRoomWithPurchasesKeepEveryInvariant) {
  const Watched careful = PlayWatched(4, app::BotSkill::Careful, 8);
  EXPECT_EQ(careful.launch.status, 0) << careful.launch.out;
  EXPECT_EQ(careful.broken, "");
  const apptest::Output out = apptest::ParseOutput(careful.launch.out);
  ASSERT_FALSE(out.chests.empty()) << careful.launch.out;
  EXPECT_GT(out.chests.front().keysBought, 0) << "a purchase lowers the stored total under the watch";
}

TEST(WatchedBot, RivalsStoppedAtTheFinishKeepEveryInvariant) {
  // A player at half the rivals' pace: they reach the finish first and stop there.
  const Watched sloppy = PlayWatched(2, app::BotSkill::Sloppy, 2, [](engine::Scene& scene) {
    content::BuildGameScene(scene);
    for (game::WalkerController* walker : scene.FindObjectsOfType<game::WalkerController>())
      if (walker->GetGameObject().Tag() == "Player") walker->movementSpeed *= 0.5f;
  });
  EXPECT_EQ(sloppy.launch.status, 0) << sloppy.launch.out;
  EXPECT_EQ(sloppy.broken, "");
  EXPECT_GT(sloppy.rivalsAtFinish, 0) << sloppy.launch.out;
}

}  // namespace
