/*
 * Plays one visit to the chest room, from the won level that fills the keys to the start of the
 * next level. Three chests use up the keys, a purchase refills them, three more chests use them up
 * again, and the exit loads a new scene. Each step builds on the coins and keys the previous one
 * left in the stored preferences, so the order matters. Coin totals are checked against a running
 * sum of the prizes read from the chests, so no prize needs a fixed value.
 */
#include <gtest/gtest.h>

#include "content/ChestRoomContent.h"
#include "game/progress/StoreKeys.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Prize.h"
#include "tests/content/RewardFlow.h"

using namespace contenttest;
using game::GameState;
using game::Panels;

namespace {

// A won level that brings the third key: the level-complete screen hands over to the room.
void EnterRoom(GameSceneFixture& f, int coins) {
  f.Frames();
  engine::Prefs().SetInt("Key", 2);
  engine::Prefs().SetInt("Coin", coins);
  WinRace(f, 5, {3});
  f.Seconds(2.1);
  f.Tap(f.CentreOf("Claim Button"));
  f.Seconds(3.0);
}

// The prize is dereferenced without a check, so the chest must already hold one; the test asks
// only after tapping that chest.
int PrizeOf(GameSceneFixture& f, int chest) {
  return Room(f)->chests[static_cast<size_t>(chest)]->GetPrize()->coin;
}

void OpenChests(GameSceneFixture& f, std::initializer_list<int> chests) {
  for (int c : chests) {
    f.Tap(f.CentreOf(ChestName(c)));
    f.Seconds(0.6);
  }
}

}  // namespace

TEST(ChestRoomFlow, ThreeKeysFreshKeysForCoinsAndNoThanksBackToTheNextLevel) {
  GameSceneFixture f;
  EnterRoom(f, 1000);
  ASSERT_TRUE(f.Shown(Panels::ChestPanel));
  ASSERT_FALSE(f.Shown(Panels::LevelCompletePanel));
  const int start = engine::Prefs().GetInt("Coin", 0);
  EXPECT_EQ(start, 1005);
  EXPECT_EQ(f.TextOf("Room Coins Text"), "1005");
  EXPECT_EQ(game::StoredKeys(), 3);

  OpenChests(f, {4, 0});
  // The last key's chest is tapped apart from the others because it gets a longer wait, 1.2 s
  // instead of 0.6 s, before the two buttons are expected.
  f.Tap(f.CentreOf(ChestName(8)));
  f.Seconds(1.2);
  int banked = PrizeOf(f, 4) + PrizeOf(f, 0) + PrizeOf(f, 8);
  EXPECT_EQ(engine::Prefs().GetInt("Coin", 0), start + banked);
  EXPECT_EQ(game::StoredKeys(), 0);
  ASSERT_TRUE(f.FindAnywhere("Fresh Keys Button")->ActiveInHierarchy());
  ASSERT_TRUE(f.FindAnywhere("No Thanks Button")->ActiveInHierarchy());
  EXPECT_EQ(f.TextOf("Price"), std::to_string(content::kFreshKeysPrice));

  f.Tap(f.CentreOf("Fresh Keys Button"));
  EXPECT_EQ(engine::Prefs().GetInt("Coin", 0), start + banked - content::kFreshKeysPrice);
  EXPECT_EQ(game::StoredKeys(), 3);
  f.Frames();
  EXPECT_FALSE(f.FindAnywhere("Fresh Keys Button")->ActiveInHierarchy());
  EXPECT_TRUE(f.FindAnywhere("Keys")->ActiveInHierarchy());

  OpenChests(f, {1, 2});
  f.Tap(f.CentreOf(ChestName(3)));
  f.Seconds(1.2);
  banked += PrizeOf(f, 1) + PrizeOf(f, 2) + PrizeOf(f, 3);
  EXPECT_EQ(engine::Prefs().GetInt("Coin", 0), start + banked - content::kFreshKeysPrice);
  // The reference turns false once the old scene's manager is destroyed, which is how the test
  // sees the scene change.
  engine::Ref<game::GameManager> old(f.Manager());
  f.Tap(f.CentreOf("No Thanks Button"));
  f.Frames();
  EXPECT_EQ(game::StoredKeys(), 0) << "no thanks leaves on the next frame";
  EXPECT_TRUE(old);
  f.Frames();
  EXPECT_FALSE(old);
  f.Frames();
  EXPECT_TRUE(f.Shown(Panels::HUDPanel));
  EXPECT_EQ(f.TextOf("Level Text"), "LEVEL 2");
  EXPECT_EQ(f.TextOf("Coin Text"), std::to_string(start + banked - content::kFreshKeysPrice));
}
