/*
 * Checks how coins are added to the run's count and to the stored total, how both are limited to
 * the int range, and what a replay keeps. Each test needs a live SpineFixture, because the coin
 * manager is reached through the current game manager. The total is kept in the preferences under
 * "Coin", while the run count and the multiplier belong to the scene and start again with it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/game/flow/SpineFixture.h"

using namespace flowtest;

namespace {
// Looked up on every call, so after a replay it gives the new scene's manager and not a destroyed
// one.
game::CoinManager& Coins() { return *game::GameManager::Instance()->coinManager; }
}  // namespace

TEST(CoinManager, UpdateCoinFlagsTable) {
  struct Case { int coin; bool increase; bool save; int level; int total; };
  // The increase flag feeds the run count and the save flag the stored total, independently: 4
  // with both set gives 4 and 4, 5 with neither changes nothing.
  const Case cases[] = {
      {7, false, true, 0, 7},
      {1, true, false, 1, 0},
      {5, false, false, 0, 0},
      {4, true, true, 4, 4},
  };
  for (const Case& c : cases) {
    SpineFixture f;
    int raised = 0;
    auto key = game::CoinManager::UpdateCoinText.Subscribe(nullptr, [&] { ++raised; });
    Coins().UpdateCoin(c.coin, c.increase, c.save);
    // The callback refers to a local counter, so it must be removed before that counter goes out
    // of scope.
    game::CoinManager::UpdateCoinText.Unsubscribe(key);
    EXPECT_EQ(Coins().LevelCoin(), c.level);
    EXPECT_EQ(Coins().GetTotalCoin(), c.total);
    EXPECT_EQ(raised, 1) << "raised whatever the flags";
  }
}

TEST(CoinManager, TotalsClampInsteadOfWrapping) {
  SpineFixture f;
  f.Prefs().SetInt("Coin", INT_MAX - 2);
  Coins().UpdateCoin(10, false, true);
  EXPECT_EQ(Coins().GetTotalCoin(), INT_MAX);
  Coins().UpdateCoin(-5, false, true);
  EXPECT_EQ(Coins().GetTotalCoin(), INT_MAX - 5);
  f.Prefs().SetInt("Coin", 3);
  Coins().UpdateCoin(-10, false, true);
  EXPECT_EQ(Coins().GetTotalCoin(), 0) << "the floor is a guard; spenders check the total first";
  f.Prefs().SetInt("Coin", -40);
  EXPECT_EQ(Coins().GetTotalCoin(), 0) << "a stored total below 0 reads as 0";
  Coins().UpdateCoin(INT_MAX, true, false);
  Coins().UpdateCoin(INT_MAX, true, false);
  EXPECT_EQ(Coins().LevelCoin(), INT_MAX);
}

TEST(CoinManager, ReplayStartsTheRunCountAfreshAndKeepsTheTotal) {
  SpineFixture f;
  f.Frames();
  Coins().UpdateCoin(3, true, false);
  Coins().UpdateCoin(9, false, true);
  Coins().SetMultiplier(3);
  f.Manager().Replay();
  f.Frames();
  EXPECT_EQ(Coins().LevelCoin(), 0);
  EXPECT_EQ(Coins().Multiplier(), 1);
  EXPECT_EQ(Coins().GetTotalCoin(), 9);
}

TEST(CoinManager, APlacementEarnsItsMultiplier) {
  struct Case { int rank; int multiplier; };
  for (const Case c : {Case{1, 3}, Case{2, 2}, Case{3, 1}, Case{4, 1}, Case{0, 1}, Case{-1, 1}})
    EXPECT_EQ(game::CoinManager::MultiplierForRank(c.rank), c.multiplier) << "rank " << c.rank;
}
