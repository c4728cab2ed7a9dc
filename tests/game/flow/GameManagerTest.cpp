/*
 * Checks the game manager's single instance, its state, the names it hands out and the LevelUp
 * flag. The tests work on the spine scene, whose constructor has already loaded it, so anything
 * the manager should find in the store is written to a storage object beforehand. Destruction,
 * reloads and panel switches show only after a frame, hence the Frames calls between an action and
 * its checks.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/flow/SpineFixture.h"

using namespace flowtest;
using game::GameState;

TEST(GameManager, SecondManagerDestroysItsOwnObject) {
  SpineFixture f;
  game::GameManager* first = game::GameManager::Instance();
  engine::GameObject* second = f.Scene().CreateObject("Second");
  {
    engine::Scene::ConstructionScope scope(f.Scene());
    second->AddComponent<game::GameManager>();
    second->AddComponent<game::CoinManager>();
  }
  // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle after the
  // next frame.
  engine::Ref<engine::GameObject> ref(second);
  f.Frames();
  EXPECT_FALSE(ref) << "the loser's object goes, with everything on it";
  EXPECT_EQ(game::GameManager::Instance(), first);
}

TEST(GameManager, ReplayReloadsAndTheNewManagerClaims) {
  SpineFixture f;
  f.Frames();
  engine::Ref<game::GameManager> old(game::GameManager::Instance());
  f.Manager().SetState(GameState::Replay);
  EXPECT_TRUE(f.Manager().CheckState(GameState::Start)) << "Replay is a request, never stored";
  EXPECT_FALSE(f.Manager().CheckState(GameState::Replay));
  f.Frames();
  EXPECT_FALSE(old);
  ASSERT_NE(game::GameManager::Instance(), nullptr);
  EXPECT_TRUE(f.Manager().CheckState(GameState::Start));
}

TEST(GameManager, SetStateStoresAnyOtherValue) {
  SpineFixture f;
  // Replay is left out because it asks for a reload and does not stay as the state.
  for (GameState s : {GameState::Play, GameState::GameOver, GameState::Completed, GameState::Start, GameState::Pause}) {
    f.Manager().SetState(s);
    EXPECT_TRUE(f.Manager().CheckState(s));
  }
}

TEST(GameManager, NicknamesAreDrawnOnceEachThenRunnersAreNumbered) {
  SpineFixture f;
  const std::vector<std::string> pool = f.Manager().nicknames;
  ASSERT_EQ(pool.size(), 41u);
  std::set<std::string> drawn;
  // With 41 draws from 41 names, a name drawn twice would leave another out and the sets would
  // differ.
  for (int i = 0; i < 41; ++i) drawn.insert(f.Manager().ChooseName());
  EXPECT_EQ(drawn, std::set<std::string>(pool.begin(), pool.end()));
  EXPECT_EQ(f.Manager().ChooseName(), "Runner 1");
  EXPECT_EQ(f.Manager().ChooseName(), "Runner 2");
}

TEST(GameManager, LevelUpSkipsHomeOnTheFrameAfterCreation) {
  auto storage = std::make_shared<engine::Storage>();
  // The flag has to be stored before the fixture exists, since the manager reads and clears it
  // while the scene loads.
  storage->Prefs().SetInt("LevelUp", 1);
  SpineFixture f({}, storage);
  EXPECT_TRUE(f.Shown("Home")) << "the switches wait for a later frame";
  EXPECT_FALSE(f.Shown("HUD"));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(f.Prefs().GetInt("LevelUp", -1), 0) << "the flag is consumed in the creation step";
  f.Frames();
  EXPECT_FALSE(f.Shown("Home"));
  EXPECT_TRUE(f.Shown("HUD"));
  EXPECT_TRUE(f.Manager().CheckState(GameState::Start));
}

TEST(GameManager, LevelUpOtherThanOneCountsAsNotSet) {
  for (int stored : {0, 2, -1}) {
    auto storage = std::make_shared<engine::Storage>();
    storage->Prefs().SetInt("LevelUp", stored);
    SpineFixture f({}, storage);
    f.Frames(2);
    EXPECT_TRUE(f.Shown("Home")) << stored;
    EXPECT_FALSE(f.Shown("HUD")) << stored;
  }
}
