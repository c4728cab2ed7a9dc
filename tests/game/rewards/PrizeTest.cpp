/*
 * Checks how a prize gets its coin amount, both when SetCoin is called directly and when the
 * prize's first frame does the drawing. Prizes come from the fixture's own template and hang under
 * the chest panel but outside any chest, so what they do comes from the prize alone. They start
 * inactive, so a test decides when the first frame reaches them.
 */
#include <gtest/gtest.h>

#include "tests/game/rewards/RewardsFixture.h"

using namespace rewardtest;

namespace {

game::Prize& MakePrize(RewardsFixture& f, game::PrizeType type) {
  engine::GameObject* panel = f.PanelObject(game::Panels::ChestPanel);
  engine::GameObject* made = f.Scene().Instantiate(PrizeTemplate(type, f.options), panel);
  made->SetActive(false);
  return *made->GetComponent<game::Prize>();
}

}  // namespace

TEST(Prize, NormalPrizesDrawInTheHalfOpenRangeAndShowTheAmount) {
  struct Case { int min; int max; };
  // A range whose minimum equals or exceeds its maximum counts as empty: {80, 30} must give 80 on
  // each draw, while {10, 11} holds the single value 10.
  for (const Case c : {Case{20, 100}, Case{50, 50}, Case{10, 11}, Case{80, 30}}) {
    RewardOptions o;
    o.prizeMin = c.min;
    o.prizeMax = c.max;
    RewardsFixture f(o);
    f.Frames();
    int low = INT_MAX;
    int high = INT_MIN;
    // With 80 equally likely values in 20..99, a given one is missed by 400 draws only about 0.7%
    // of the time.
    for (int i = 0; i < 400; ++i) {
      game::Prize& prize = MakePrize(f, game::PrizeType::Normal);
      prize.SetCoin();
      low = std::min(low, prize.coin);
      high = std::max(high, prize.coin);
      ASSERT_EQ(prize.coinText->text, std::to_string(prize.coin));
    }
    if (c.max > c.min) {
      EXPECT_EQ(low, c.min) << c.min << ".." << c.max;
      EXPECT_EQ(high, c.max - 1) << "the upper bound is never drawn";
    } else {
      EXPECT_EQ(low, c.min);
      EXPECT_EQ(high, c.min) << "an empty range always gives its lower bound";
    }
  }
}

TEST(Prize, ANormalPrizeDrawsAndBurstsOnItsFirstFrameABestPrizeDoesNeither) {
  RewardsFixture f;
  f.Frames();
  f.PanelObject(game::Panels::ChestPanel)->SetActive(true);
  game::Prize& normal = MakePrize(f, game::PrizeType::Normal);
  game::Prize& best = MakePrize(f, game::PrizeType::Best);
  normal.GetGameObject().SetActive(true);
  best.GetGameObject().SetActive(true);
  EXPECT_EQ(normal.coin, 0) << "nothing is drawn before the first frame";
  f.Frames();
  EXPECT_GE(normal.coin, 20);
  EXPECT_LT(normal.coin, 100);
  // The template's burst has a spawn count of 2, yet three coins are expected: one more than the
  // count.
  EXPECT_EQ(normal.GetGameObject().GetComponentsInChildren<game::UICoin>().size(), 3u);
  EXPECT_EQ(best.coin, 300);
  EXPECT_EQ(best.coinText->text, "BEST") << "a Best prize leaves its text alone";
  EXPECT_TRUE(best.GetGameObject().GetComponentsInChildren<game::UICoin>().empty());
  EXPECT_EQ(f.Coins().GetTotalCoin(), 0) << "a prize outside a chest banks nothing by itself";
}
